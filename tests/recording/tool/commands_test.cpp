#include "commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "portable.h"

namespace tq560::recording {
namespace {

namespace fs = std::filesystem;

const std::string kGood =
    "tq560-recording 1\n"
    "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "10.000020000 t1 0.000002000 TQ560_AD(0,3,2,0,10) = 2731\n";

class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tq560-commands-" + std::to_string(test::currentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("good.txt", kGood);
        // A bad line after calls: a writer has begun its output by then.
        write("bad.txt", kGood + "not a line\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const char* name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Each command that writes a file: the file when the recording reads to its
// end, and neither it nor a part of it when a line does not parse.
TEST_F(OutputFiles, AreWholeOrNotThere) {
    const std::function<int(const FileAndOutput&)> commands[] = {
        reportCommand,
        csvCommand,
        timelineCommand,
        [](const FileAndOutput& files) { return trimCommand(files, 0, 100'000'000'000); },
    };
    for (const auto& command : commands) {
        EXPECT_EQ(command({path("good.txt"), path("out")}), 0);
        EXPECT_TRUE(fs::exists(dir_ / "out"));
        EXPECT_GT(fs::file_size(dir_ / "out"), 0u);
        fs::remove(dir_ / "out");

        EXPECT_EQ(command({path("bad.txt"), path("out")}), kFileError);
        EXPECT_FALSE(fs::exists(dir_ / "out"));
        EXPECT_FALSE(fs::exists(dir_ / "out.partial"));

        EXPECT_EQ(command({path("missing.txt"), path("out")}), kFileError);
        EXPECT_FALSE(fs::exists(dir_ / "out"));
    }
}

}  // namespace
}  // namespace tq560::recording
