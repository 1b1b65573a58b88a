// Loading TQ560.dll on Windows: the Windows 7 retry, and the words for each
// way a file fails to load.
#include "windows_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device_library.h"
#include "dll_headers.h"
#include "portable.h"
#include "system_message.h"

namespace fs = std::filesystem;

namespace tq560 {
namespace {

// Dependencies are looked for in the DLL's own folder and in System32, not in the current
// directory or PATH. The first of these flags needs a full path to the DLL.
constexpr DWORD kSafeSearch = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

struct LoadAttempt {
    std::wstring path;
    DWORD flags;
};

// A loader that answers each attempt with the next scripted error (0: loads).
struct ScriptedLoader {
    // Attempt n gets errors[n - 1]; attempts past the end of the list succeed.
    std::vector<DWORD> errors;
    std::vector<LoadAttempt> attempts;
    // A made-up handle that the tests only compare; it has to be non-null to count as loaded.
    HMODULE loaded = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x10000));

    // The returned function keeps a pointer to this object, so the loader must outlive it and must
    // not be moved meanwhile.
    LoadLibraryFn fn() {
        return [this](const std::wstring& path, DWORD flags, DWORD& error) -> HMODULE {
            attempts.push_back({path, flags});
            // The attempt is already stored, so size() counts from 1: the first attempt reads
            // errors[0].
            error = attempts.size() <= errors.size() ? errors[attempts.size() - 1] : 0;
            return error == 0 ? loaded : nullptr;
        };
    }
};

// ERROR_INVALID_PARAMETER is the one error here that leads to a second attempt, and whatever that
// attempt returns is final. ERROR_BAD_EXE_FORMAT on the first attempt ends the matter with one
// entry in attempts.
TEST(WindowsLoad, RefusedSearchFlagsAreRetriedOnceWithTheAlteredSearchPath) {
    const fs::path file = L"C:\\Suite\\TQ560.dll";
    const struct {
        const char* what;
        std::vector<DWORD> errors;
        std::vector<DWORD> flagsTried;
        DWORD finalError;
    } cases[] = {
        {"loads at once", {0}, {kSafeSearch}, 0},
        {"Windows 7 without KB2533623",
         {ERROR_INVALID_PARAMETER, 0},
         {kSafeSearch, LOAD_WITH_ALTERED_SEARCH_PATH},
         0},
        {"the retry fails too",
         {ERROR_INVALID_PARAMETER, ERROR_MOD_NOT_FOUND},
         {kSafeSearch, LOAD_WITH_ALTERED_SEARCH_PATH},
         ERROR_MOD_NOT_FOUND},
        {"any other error is final", {ERROR_BAD_EXE_FORMAT}, {kSafeSearch}, ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedLoader loader{c.errors, {}};
        // A value no case expects, so a failure that leaves error unset is noticed.
        DWORD error = 12345;
        const HMODULE m = loadByFullPath(file, loader.fn(), error);
        EXPECT_EQ(m, c.finalError == 0 ? loader.loaded : nullptr);
        // After a success the value of error is left open.
        if (c.finalError != 0) {
            EXPECT_EQ(error, c.finalError);
        }
        // Must hold before the loop, which indexes both lists by the same i.
        ASSERT_EQ(loader.attempts.size(), c.flagsTried.size());
        for (std::size_t i = 0; i < c.flagsTried.size(); ++i) {
            EXPECT_EQ(loader.attempts[i].flags, c.flagsTried[i]) << i;
            // The same full path every time: never a bare name to search for.
            EXPECT_EQ(loader.attempts[i].path, file.wstring()) << i;
        }
    }
}

// Gives each test its own folder, named by process id and test name, so that test programs running
// at the same time do not share files.
class LoadFailureWords : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tq560-load-" + std::to_string(test::currentProcessId()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Wine may hold a DLL that failed to load a while longer.
    void TearDown() override {
        // With an error code, remove_all reports a file still in use here instead of throwing, so
        // the leftover does not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path write(const std::string& bytes) {
        const fs::path file = folder_ / kLibraryFileName;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the file is loaded. Binary mode keeps "\r\n" as given, and an existing file is
        // replaced.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path folder_;
};

constexpr int kThisProgramBits = sizeof(void*) == 8 ? 64 : 32;
constexpr int kOtherBits = kThisProgramBits == 64 ? 32 : 64;

// What the file is, through the real loader: never "the wrong architecture"
// for a file that is no DLL at all.
TEST_F(LoadFailureWords, AFileThatIsNoDllOfThisProgramIsSaidToBeWhatItIs) {
    const std::string otherBits = std::to_string(kOtherBits);
    const std::string bits = std::to_string(kThisProgramBits);
    // The program case has this process's own architecture, so only the absent DLL flag sets it
    // apart. The last case has the flag and differs in architecture alone.
    const struct {
        const char* what;
        std::string bytes;
        std::string words;
    } cases[] = {
        {"empty", "", "the file is empty, not a Windows DLL"},
        {"text", "<html>TQ560 driver download</html>\r\n", "the file is not a Windows DLL"},
        {"a program", test::peHeader(kThisProgramBits == 64 ? 0x20b : 0x10b, false),
         "the file is not a Windows DLL"},
        {"the other architecture", test::peHeader(kOtherBits == 64 ? 0x20b : 0x10b, true),
         "the file is a " + otherBits + "-bit DLL; this " + bits + "-bit program needs a " + bits +
             "-bit TQ560.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = write(c.bytes);
        std::string error;
        EXPECT_EQ(DeviceLibrary::open(file, BindBy::Ordinal, error), nullptr);
        // The message holds the path in UTF-8; string() would give it in the system's code page
        // and could differ for the same folder.
        const std::u8string u8 = file.u8string();
        const std::string prefix =
            "cannot load the board library " + std::string(u8.begin(), u8.end()) + ": error ";
        ASSERT_TRUE(error.starts_with(prefix)) << error;
        // The error number between prefix and words is not checked, only what is said about the
        // file.
        EXPECT_TRUE(error.ends_with(": " + c.words)) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(LoadFailureWords, AMissingDependencyIsNotAMissingLibrary) {
    const fs::path file = folder_ / kLibraryFileName;
    // Only this DLL is copied, not the one it imports, so the file exists and yet fails to load
    // with 126. Windows gives that number for a missing file as well, so the message has to tell
    // the two apart.
    fs::copy_file(fs::absolute(TQ_NEEDS_MISSING_DLL_LIBRARY), file);
    std::string error;
    EXPECT_EQ(DeviceLibrary::open(file, BindBy::Ordinal, error), nullptr);
    EXPECT_TRUE(
        error.ends_with(": error 126: a DLL that TQ560.dll itself needs is missing "
                        "(looked for in its folder and in the Windows system folder)"))
        << error;
}

TEST_F(LoadFailureWords, OtherFailuresGiveTheSystemsOwnWords) {
    // A DLL of this program's architecture that still does not load.
    const fs::path file = write(test::peHeader(kThisProgramBits == 64 ? 0x20b : 0x10b, true));
    // The error is passed in directly, so no load has to fail this way. The header is a DLL of the
    // right architecture, which leaves nothing to say about the file itself.
    const std::string words = describeLoadFailure(file, ERROR_ACCESS_DENIED, kThisProgramBits);
    EXPECT_TRUE(words.starts_with("error 5: ")) << words;
    // Longer than the bare prefix, so some system text follows the number; its wording depends on
    // the system's language.
    EXPECT_GT(words.size(), std::string("error 5: ").size()) << words;
    EXPECT_EQ(words.find('\n'), std::string::npos) << words;
    // Where the file is gone, 126 is the system's "not found".
    EXPECT_EQ(describeLoadFailure(folder_ / "gone.dll", ERROR_MOD_NOT_FOUND, kThisProgramBits)
                  .find("itself needs"),
              std::string::npos);
}

// A folder named in Chinese and, on a Chinese system, the system's Chinese
// words: both in UTF-8 on the one line.
TEST(WindowsLoadWords, AChineseFolderAndTheSystemsWordsComeThroughInUtf8) {
    // The folder is never created, so the load fails with 126 because the file itself is absent.
    const fs::path file =
        fs::temp_directory_path() / fs::path(u8"不存在的文件夹") / kLibraryFileName;
    std::string error;
    EXPECT_EQ(DeviceLibrary::open(file, BindBy::Ordinal, error), nullptr);
    const std::u8string u8 = file.u8string();
    // Asked of the system at run time, so the comparison holds in whatever language it answers.
    const std::string words = platform::systemMessage(ERROR_MOD_NOT_FOUND);
    // With no words to expect, the comparison below would pass for a message that ends after the
    // number.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(error, "cannot load the board library " + std::string(u8.begin(), u8.end()) +
                         ": error 126: " + words);
}

}  // namespace
}  // namespace tq560
