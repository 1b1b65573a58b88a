/*
 * Exercises opening, writing, measuring, cutting and closing an append-only file through real
 * files on disk. Each test in the fixture gets an empty folder whose name holds non-ASCII
 * characters, and closes the handles it opened before reading the file back. Failures are checked
 * through the reason text: a missing folder fails on opening, a full device on writing.
 */
#include "append_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "portable.h"
#include "system_message.h"

namespace fs = std::filesystem;

namespace tq560::platform {
namespace {

fs::path fromUtf8(const std::string& text) {
    // A path built from char8_t text is taken as UTF-8 on every platform; from plain char, Windows
    // would decode it with the system's code page.
    return fs::path(std::u8string(text.begin(), text.end()));
}

class AppendFile : public ::testing::Test {
protected:
    void SetUp() override {
        // 记录 (CJK) and U+1D11E, a character beyond the BMP, in the folder's
        // name: the file must be where the UTF-8 name says.
        folderUtf8_ = (fs::temp_directory_path() /
                       ("tq560-append-" + std::to_string(test::currentProcessId())))
                          .string() +
                      "-\xE8\xAE\xB0\xE5\xBD\x95-\xF0\x9D\x84\x9E";
        // Process ids are reused, so a folder left by an earlier run could hold a calls.txt that
        // would upset the expected sizes.
        fs::remove_all(fromUtf8(folderUtf8_));
        fs::create_directories(fromUtf8(folderUtf8_));
    }
    void TearDown() override { fs::remove_all(fromUtf8(folderUtf8_)); }

    static std::string contents(const fs::path& path) {
        // Binary mode keeps Windows from turning CR LF into LF, which would hide a changed line
        // end.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string folderUtf8_;
};

TEST_F(AppendFile, CreatesTheFileTheUtf8PathNamesAndAppendsToIt) {
    const fs::path file = fromUtf8(folderUtf8_ + "/calls.txt");
    std::uint64_t size = 0;
    for (std::string_view line : {"first\n", "second\n"}) {
        std::string why;
        // Opened afresh for each line: the second round must keep the first one's 6 bytes and
        // reach 13.
        const FileHandle handle = openForAppending(file, why);
        ASSERT_NE(handle, kNoFile) << why;
        const WriteResult written = writeAll(handle, line);
        EXPECT_EQ(written.written, line.size());
        EXPECT_EQ(written.why, "");
        size += line.size();
        EXPECT_EQ(fileSize(handle), size);
        closeFile(handle);
    }
    EXPECT_EQ(contents(file), "first\nsecond\n");
}

TEST_F(AppendFile, AMissingFolderGivesNoFileAndTheSystemsReason) {
    std::string why;
    EXPECT_EQ(openForAppending(fromUtf8(folderUtf8_ + "/no/such/calls.txt"), why), kNoFile);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.find_first_of("\r\n"), std::string::npos) << why;
}

TEST_F(AppendFile, IsCutBackAndAppendedToAtItsNewEnd) {
    const fs::path file = fromUtf8(folderUtf8_ + "/calls.txt");
    std::string why;
    const FileHandle handle = openForAppending(file, why);
    ASSERT_NE(handle, kNoFile) << why;
    writeAll(handle, "first\nsecond\nthi");
    // 13 is "first\n" (6) plus "second\n" (7), so only the unfinished "thi" goes; a write still
    // placed at 16 would leave a gap.
    ASSERT_TRUE(truncateFile(handle, 13, why)) << why;
    EXPECT_EQ(fileSize(handle), 13u);
    writeAll(handle, "third\n");
    closeFile(handle);
    EXPECT_EQ(contents(file), "first\nsecond\nthird\n");
}

// The system's full device (Linux's /dev/full, which Wine's Z: drive
// reaches too) refuses every write as a full disk does: what the system says
// comes back, and nothing is counted as written.
TEST_F(AppendFile, AWriteTheSystemRefusesSaysWhyInTheSystemsWords) {
    const fs::path full = TQ_FULL_DEVICE;
    std::string why;
    const FileHandle handle = openForAppending(full, why);
    // Where the device can't be opened there is nothing to test.
    if (handle == kNoFile) GTEST_SKIP() << full.string() << ": " << why;
    const WriteResult result = writeAll(handle, "a line\n");
    closeFile(handle);
    EXPECT_EQ(result.written, 0u);
    EXPECT_FALSE(result.why.empty());
    EXPECT_EQ(result.why, systemMessage(TQ_FULL_DISK_CODE));
}

}  // namespace
}  // namespace tq560::platform
