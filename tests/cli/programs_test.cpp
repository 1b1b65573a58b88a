// Each program started with --help and --version as a user starts it: the
// text on standard output, nothing on standard error, exit code 0; the
// window programs without a desktop. And the errors of the tool and the
// self-test on standard error, in one form.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "portable.h"
#include "run_program.h"

namespace tq560 {
namespace {

namespace fs = std::filesystem;

struct Program {
    std::string name;
    fs::path file;
};

// Made absolute here: on Windows a path without its drive is not one.
std::vector<Program> programs() {
    std::vector<Program> all{{"ts_tq560", fs::absolute(TQ_TS_TQ560)},
                             {"tq560-recording", fs::absolute(TQ_RECORDING_TOOL)},
                             {"tq560-selftest", fs::absolute(TQ_SELFTEST)}};
    std::istringstream windows(TQ_WINDOW_PROGRAMS);
    for (std::string item; std::getline(windows, item, '|');) {
        const auto is = item.find('=');
        all.push_back({item.substr(0, is), fs::absolute(item.substr(is + 1))});
    }
    return all;
}

std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

class Programs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tq560-cli-" + std::to_string(test::currentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // No desktop to reach: the help must not need one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            test::unsetEnvironment(name);
    }
    // Under Wine the first window program of a session starts Wine's desktop
    // process, which inherits its standard files and keeps them open for as
    // long as Wine runs: the folder may stay behind in the temporary folder.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    test::ProgramRun run(const Program& program, const std::vector<std::string>& args) {
        // A folder for each run's standard files, for the reason above.
        const fs::path files = dir_ / std::to_string(runs_++);
        fs::create_directories(files);
        test::ProgramRun r = test::runProgram(program.file, args, dir_, files);
        r.out = withoutCarriageReturns(r.out);
        r.err = withoutCarriageReturns(r.err);
        return r;
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(Programs, HelpAndVersionGoToStandardOutput) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}}) {
            const test::ProgramRun r = run(program, args);
            EXPECT_EQ(r.exitCode, 0) << args[0];
            EXPECT_EQ(r.err, "") << args[0];
            if (args[0] == "--help") {
                EXPECT_EQ(r.out.rfind("Usage: " + program.name + " ", 0), 0u) << r.out;
                EXPECT_NE(r.out.find("--version"), std::string::npos);
                ASSERT_FALSE(r.out.empty());
                EXPECT_EQ(r.out.back(), '\n');
            } else {
                EXPECT_EQ(r.out, program.name + " (TQ560 Suite) " TQ_EXPECTED_SUITE_VERSION "\n");
            }
        }
    }
}

TEST_F(Programs, ToolCommandHelpAndErrors) {
    const Program tool = programs()[1];
    test::ProgramRun r = run(tool, {"trim", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Usage: tq560-recording trim [OPTIONS] FILE\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--from SECONDS"), std::string::npos);
    EXPECT_EQ(r.err, "");

    r = run(tool, {"trim", "in.txt", "--from", "1", "--to", "1e12"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "tq560-recording: trim: --to: cannot read 1e12 as seconds (5021.113625010 or "
              "5021.1; +12.5 from the session's start)\n"
              "Run 'tq560-recording trim --help' for more.\n");

    r = run(tool, {"trom"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "tq560-recording: unknown command trom\n"
              "Run 'tq560-recording --help' for more.\n");

    // A file error is still the command's, after the command line was read.
    r = run(tool, {"summary", "missing.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "tq560-recording: cannot read missing.txt\n");
}

// The self-test's command line read before it looks for a board: an error
// ends it at once, and -h is no option of the suite's.
TEST_F(Programs, SelftestErrorsNameTheArgument) {
    const Program selftest = programs()[2];
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--board", "TQ561"}, "tq560-selftest: --board: TQ561 is neither TQ560 nor TQ560L"},
        {{"--frequency", "1e3"},
         "tq560-selftest: --frequency: cannot read 1e3 as a frequency (whole hertz, 0 to "
         "10000000)"},
        {{"-h"}, "tq560-selftest: The following argument was not expected: -h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const test::ProgramRun r = run(selftest, c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.line) + "\nRun 'tq560-selftest --help' for more.\n");
    }
}

// Arguments other than the two leave the walk-through as it was: it opens the
// simulated board beside it and, its standard input empty, runs to the end.
TEST_F(Programs, OtherArgumentsAreIgnored) {
    const Program console = programs()[0];
    const test::ProgramRun r = run(console, {"--bogus", "x"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Open Device Tq560........Device Num:", 0), 0u) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("Board Design"), std::string::npos);
}

}  // namespace
}  // namespace tq560
