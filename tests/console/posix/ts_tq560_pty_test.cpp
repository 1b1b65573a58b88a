// The built ts_tq560 against the simulated board, as a user runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "child_process.h"

namespace tq560::test {
namespace {

constexpr const char* kProgram = TS_TQ560_PATH;
constexpr const char* kEscPrompt = "\nESC to Next Testing Iterm\n";
constexpr const char* kLastLine = "DA ch1 (+/-5V)......0V.....5V......-5V\n";

bool sameAttributes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// Starts the program and waits at the scan stage's first key wait, where the
// terminal must be in key-at-a-time mode.
void startAtScanPrompt(PtyChild& child) {
    child.start(kProgram, {});
    ASSERT_TRUE(child.readUntil(kEscPrompt)) << child.output();
    const termios during = child.attributes();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u);
}

// From the scan stage's key wait to the end, one key at a time and no Enter:
// an arrow repeats the scan, Esc ends the stage, the key after it answers the
// extra wait, then one key per analog output level; the program ends with 0.
void arrowEscAndRunToTheEnd(PtyChild& child) {
    child.type("\x1b[A");
    ASSERT_TRUE(child.readUntil(kEscPrompt, 2)) << child.output();
    child.type("\x1b");
    child.type("k");
    ASSERT_TRUE(child.readUntil("DA ch0 (0-10V)......0V.....")) << child.output();
    child.type("1234567890q");
    const auto end = child.wait();
    ASSERT_TRUE(end) << "still running:\n" << child.output();
    EXPECT_TRUE(end->exited && end->exitCode == 0) << describe(*end);
}

TEST(TsTq560OnATerminal, ArrowRepeatsTheScanEscEndsItAndTheTerminalIsRestored) {
    PtyChild child;
    const termios before = child.attributes();
    ASSERT_NO_FATAL_FAILURE(startAtScanPrompt(child));

    ASSERT_NO_FATAL_FAILURE(arrowEscAndRunToTheEnd(child));
    const std::string output = child.output();
    EXPECT_EQ(occurrences(output, kEscPrompt), 2u) << output;
    EXPECT_TRUE(output.ends_with(kLastLine)) << output;
    EXPECT_EQ(output.find("^["), std::string::npos) << "keys were echoed:\n" << output;
    EXPECT_TRUE(sameAttributes(child.attributes(), before));
}

// Stopped as a user stops it, then continued as `fg` continues it: while it
// is stopped the shell must meet its own terminal mode, and once it runs
// again single keys must work without echo.
struct Suspension {
    const char* name;
    bool typed;  // Ctrl+Z on the terminal, or SIGSTOP, which no program can catch
};

void PrintTo(const Suspension& c, std::ostream* os) { *os << c.name; }

class TsTq560Suspended : public ::testing::TestWithParam<Suspension> {};

TEST_P(TsTq560Suspended, GivesTheTerminalBackWhileStoppedAndTakesUpItsKeysAgain) {
    PtyChild child;
    const termios before = child.attributes();
    ASSERT_NO_FATAL_FAILURE(startAtScanPrompt(child));

    if (GetParam().typed) {
        child.type("\x1a");
        ASSERT_TRUE(child.waitUntilStopped()) << "Ctrl+Z did not stop it";
        EXPECT_TRUE(sameAttributes(child.attributes(), before)) << "the terminal stays in key mode";
    } else {
        child.signal(SIGSTOP);
        ASSERT_TRUE(child.waitUntilStopped());
        // What a shell does when its job has stopped.
        child.setAttributes(before);
    }
    child.signal(SIGCONT);
    ASSERT_TRUE(child.waitUntilStopped(false));
    ASSERT_TRUE(child.waitForLocalModes(ICANON | ECHO, 0)) << "no key mode after fg";

    // One key, no Enter: the arrow repeats the scan.
    ASSERT_NO_FATAL_FAILURE(arrowEscAndRunToTheEnd(child));
    EXPECT_EQ(child.output().find("^["), std::string::npos) << "keys were echoed";
    EXPECT_TRUE(sameAttributes(child.attributes(), before));
}

INSTANTIATE_TEST_SUITE_P(Job, TsTq560Suspended,
                         ::testing::Values(Suspension{"CtrlZ", true},
                                           Suspension{"StopSignal", false}),
                         [](const ::testing::TestParamInfo<Suspension>& p) {
                             return p.param.name;
                         });

struct Interruption {
    const char* name;
    const char* typed;  // or nullptr to send the signal
    int signal;
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class TsTq560Interrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(TsTq560Interrupted, LeavesTheTerminalAsItFoundIt) {
    const Interruption& how = GetParam();
    PtyChild child;
    const termios before = child.attributes();
    ASSERT_NO_FATAL_FAILURE(startAtScanPrompt(child));

    if (how.typed) {
        child.type(how.typed);
    } else {
        child.signal(how.signal);
    }
    const auto end = child.wait();

    ASSERT_TRUE(end) << "still running";
    EXPECT_FALSE(end->exited) << describe(*end);
    EXPECT_EQ(end->signal, how.signal) << describe(*end);
    EXPECT_TRUE(sameAttributes(child.attributes(), before));
}

INSTANTIATE_TEST_SUITE_P(Signals, TsTq560Interrupted,
                         ::testing::Values(Interruption{"CtrlC", "\x03", SIGINT},
                                           Interruption{"CtrlBackslash", "\x1c", SIGQUIT},
                                           Interruption{"Sigterm", nullptr, SIGTERM},
                                           Interruption{"Sighup", nullptr, SIGHUP}),
                         [](const ::testing::TestParamInfo<Interruption>& p) {
                             return p.param.name;
                         });

TEST(TsTq560Piped, InputFromDevNullRunsToTheEnd) {
    const PipedRun run = runPiped(kProgram, {}, "/dev/null");

    ASSERT_TRUE(run.end) << "still running:\n" << run.out;
    EXPECT_TRUE(run.end->exited && run.end->exitCode == 0) << describe(*run.end);
    EXPECT_EQ(occurrences(run.out, kEscPrompt), 1u);
    EXPECT_TRUE(run.out.ends_with(kLastLine)) << run.out;
    EXPECT_EQ(run.err, "");
}

// Without a terminal the tone has nowhere to ring: the output holds the text alone.
TEST(TsTq560Piped, NoBoardPrintsOneLineAndNoBell) {
    const PipedRun run = runPiped(kProgram, {{"TQ560SIM_SCENARIO", "noboard"}}, "/dev/null");

    ASSERT_TRUE(run.end) << "still running";
    EXPECT_TRUE(run.end->exited && run.end->exitCode == 0) << describe(*run.end);
    EXPECT_EQ(run.out, "Open Device Tq560........error open USB Deivce\n");
}

// `ts_tq560 > log.txt` on a terminal: the bell rings on the terminal, the
// log gets the text alone.
TEST(TsTq560OnATerminal, OutputToAFileRingsTheBellOnTheTerminalOnly) {
    const std::string log = ::testing::TempDir() + "ts_tq560_log_" + std::to_string(getpid());
    PtyChild child;
    child.start(kProgram, {{"TQ560SIM_SCENARIO", "noboard"}}, log);
    ASSERT_TRUE(child.readUntil("\a")) << "no bell on the terminal";
    child.type("k");
    const auto end = child.wait();

    ASSERT_TRUE(end) << "still running";
    EXPECT_TRUE(end->exited && end->exitCode == 0) << describe(*end);
    std::ifstream file(log, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(written, "Open Device Tq560........error open USB Deivce\n");
    std::remove(log.c_str());
}

}  // namespace
}  // namespace tq560::test
