#include "commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "portable.h"
#include "recording_reader.h"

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

// Two sessions with every kind of line: a quoted board text, a scan, a
// counter with repeats, a call that never returned, a comment.
const std::string kEveryKind =
    "tq560-recording 2 program \"ts_tq560\" bits 64\n"
    "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 \\\"B\\\" \\xE6\") = 0\n"
    "10.000030000 t1 0.000002000 TQ560_AD(0,0,2,0,10) = 2048\n"
    "10.000040000 t1 0.000002000 TQ560_AD_Scan(0,0,3,2,0,[2048,2051,3072,1024]) = 0\n"
    "10.000050000 t1 0.000000410 TQ560_CNT_RD(0,state=1) = 0\n"
    "(the line above repeated 3 more times)\n"
    "10.100000000 t2 started TQ560_DI(0)\n"
    "10.200000000 t1 0.000001000 TQ560_DA_Data(0,0,4095) = 0\n"
    "# a comment\n"
    "10.300000000 t1 0.000001000 TQ560_CloseDevice(0) = 0\n"
    "tq560-recording 1\n"
    "20.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "20.000020000 t1 0.000002000 TQ560_AD(0,1,2,0,10) = 1024\n";

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
    bool operator==(const Outcome&) const = default;
};

// Standard error is read back as text: a line ends in LF there on Windows too.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "exit " << o.code << ", standard error '" << o.err << "', " << o.out.size()
        << " bytes of output";
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every command on the recording `file`: its exit code, what it wrote (to
// standard output or to its -o file) and its standard error.
using CommandRun = std::function<Outcome(const std::string& file, const fs::path& dir)>;

Outcome printing(const std::function<int()>& command) {
    Outcome o;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    o.code = command();
    o.out = ::testing::internal::GetCapturedStdout();
    o.err = ::testing::internal::GetCapturedStderr();
    return o;
}

Outcome writing(const std::function<int(const std::string& out)>& command, const fs::path& dir) {
    const fs::path out = dir / "out";
    fs::remove(out);
    Outcome o = printing([&] { return command(out.string()); });
    o.out = contents(out);
    return o;
}

// A recording cut at each of its bytes (a full disk, a power cut, a mail
// that cut the attachment) reads as the whole lines before the cut: each
// command gives what it gives for those lines, with the same exit code, and
// says once, on standard error, at which line the file was cut.
TEST(ACutRecording, ReadsUpToItsLastWholeLineInEveryCommand) {
    const fs::path dir =
        fs::temp_directory_path() / ("tq560-cut-" + std::to_string(test::currentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir / "cut");
    fs::create_directories(dir / "whole");
    std::ofstream(dir / "good.txt", std::ios::binary) << kEveryKind;
    const std::string good = (dir / "good.txt").string();
    const std::pair<const char*, CommandRun> commands[] = {
        {"summary", [](const std::string& f,
                       const fs::path&) { return printing([&] { return summaryCommand(f); }); }},
        {"diff",
         [good](const std::string& f, const fs::path&) {
             return printing([&] { return diffCommand(f, good); });
         }},
        {"report",
         [](const std::string& f, const fs::path& d) {
             return writing([&](const std::string& o) { return reportCommand({f, o}); }, d);
         }},
        {"csv",
         [](const std::string& f, const fs::path& d) {
             return writing([&](const std::string& o) { return csvCommand({f, o}); }, d);
         }},
        {"timeline",
         [](const std::string& f, const fs::path& d) {
             return writing([&](const std::string& o) { return timelineCommand({f, o}); }, d);
         }},
        {"trim",
         [](const std::string& f, const fs::path& d) {
             return writing(
                 [&](const std::string& o) {
                     return trimCommand({f, o}, 0, 15'000'000'000);
                 },
                 d);
         }},
    };
    // The same file name in both folders: the report shows it.
    const std::string cut = (dir / "cut" / "rec.txt").string();
    const std::string whole = (dir / "whole" / "rec.txt").string();
    std::map<std::size_t, std::vector<Outcome>> ofWholeLines;
    for (std::size_t size = 0; size <= kEveryKind.size(); ++size) {
        const std::string text = kEveryKind.substr(0, size);
        const std::size_t lineEnd = text.rfind('\n');
        const std::string wholeLines =
            lineEnd == std::string::npos ? std::string() : text.substr(0, lineEnd + 1);
        std::ofstream(cut, std::ios::binary) << text;
        const auto cutLine =
            static_cast<std::int64_t>(std::count(wholeLines.begin(), wholeLines.end(), '\n') + 1);
        const std::string said =
            text.size() == wholeLines.size()
                ? ""
                : "tq560-recording: " + cut + ": " + cutLineNotice(cutLine) + "\n";
        // What each command makes of the whole lines: a handful of texts,
        // each run once (a file costs most of the time under Wine).
        std::vector<Outcome>& expected = ofWholeLines[wholeLines.size()];
        if (expected.empty()) {
            std::ofstream(whole, std::ios::binary) << wholeLines;
            for (const auto& [name, run] : commands) {
                expected.push_back(run(whole, dir / "whole"));
                ASSERT_EQ(expected.back().err, "") << name << " of the first " << size << " bytes";
            }
        }
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            Outcome wanted = expected[i];
            wanted.err = said;
            EXPECT_EQ(commands[i].second(cut, dir / "cut"), wanted)
                << commands[i].first << " cut at byte " << size;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tq560::recording
