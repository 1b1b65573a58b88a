/*
 * Sends calls through a RecordingDevice to a simulated board and compares the file that
 * ImmediateSink writes, line by line, with the expected text. The fixture gives a test its own
 * file and builds the expected header and call lines. Times are exact because the board and the
 * trace share one fake clock, which the test moves by hand. The sink is destroyed before the file
 * is read back.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_model.h"
#include "fake_clock.h"
#include "immediate_sink.h"
#include "portable.h"
#include "recording_device.h"
#include "recording_writer.h"

namespace tq560::sim {
namespace {

using namespace std::chrono_literals;
using recorder::ImmediateSink;

// The simulated board's trace: the recorder, writing each call at once, with
// the board's clock.
recorder::RecordingDevice traced(Device& board, Clock& clock, ImmediateSink& sink) {
    // The clock is captured by reference and read during calls, so it must outlive the returned
    // device.
    return recorder::RecordingDevice(board, sink, [&clock] { return clock.now().count(); });
}

class TraceFile : public ::testing::Test {
protected:
    // A call line as the trace writes it on this thread.
    static std::string at(const char* seconds, const std::string& call) {
        // The thread number is known only at run time, so this must run on the thread that made
        // the calls. The duration is a fixed zero because the tests move the clock only between
        // calls.
        return std::string(seconds) + " t" + std::to_string(recording::currentThreadNumber()) +
               " 0.000000000 " + call;
    }
    static std::string header() {
        return "tq560-recording 1 board \"" + std::string(BoardModel::kBoardInfo) + "\"";
    }

    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("tq560sim_trace_" + std::to_string(test::currentProcessId()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        // The sink adds to an existing file, so a leftover one would put extra lines before the
        // expected ones.
        std::filesystem::remove(path_);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // Gives the lines without their line ends; a file that cannot be opened gives an empty list.
    std::vector<std::string> lines() const {
        std::ifstream in(path_);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    std::filesystem::path path_;
};

// The file already holds one line, written and closed in its own block before the sink opens it.
// That line comes first in the expected text, which shows that opening appends and does not
// truncate.
TEST_F(TraceFile, OneLinePerCallWithArgumentsResultAndWhatWasWritten) {
    { std::ofstream(path_) << "an earlier run\n"; }
    std::string error;
    std::unique_ptr<ImmediateSink> log =
        ImmediateSink::open(path_.string(), BoardModel::kBoardInfo, error);
    // Stops the test here, since the sink is dereferenced below.
    ASSERT_NE(log, nullptr) << error;
    test::FakeClock clock;
    BoardModel board(clock, {}, BoardModel::kDefaultNoiseSeed, 0.0);
    recorder::RecordingDevice device = traced(board, clock, *log);

    std::array<char, 80> text{};
    std::array<std::int32_t, 2> codes{};
    // The board writes 1 or 0 here, so 9 shows whether a call wrote the state at all.
    std::int32_t state = 9;
    EXPECT_EQ(device.TQ560_OpenDevice(0), 0);
    EXPECT_EQ(device.TQ560_BoardInfo(0, text.data()), 0);
    EXPECT_EQ(device.TQ560_AD(0, 8, 3, 0, 10), 2048);
    EXPECT_EQ(device.TQ560_AD_Scan(0, 6, 7, 3, 0, codes.data()), 0);
    EXPECT_EQ(codes, (std::array<std::int32_t, 2>{2560, 1536}));
    // With the channels reversed the scan fails, and the trace shows "*" in place of codes; the
    // null pointer in the next call is shown as "NULL".
    EXPECT_EQ(device.TQ560_AD_Scan(0, 7, 6, 3, 0, codes.data()), -1);
    EXPECT_EQ(device.TQ560_AD_Scan(0, 0, 1, 3, 0, nullptr), -1);
    // The trace prints words in decimal, so 0xAA55 appears as 43605.
    EXPECT_EQ(device.TQ560_DO(0, 0xAA55), 0);
    EXPECT_EQ(device.TQ560_DI(0), 0xAA55);
    EXPECT_EQ(device.TQ560_CNT_RUN(0, 1), 0);
    // Three equal calls at 0, 1 and 2 ms give one full line, stamped with the first time, and one
    // line that counts the other two.
    for (int i = 0; i < 3; ++i) {
        clock.time = i * 1ms;  // a repeat differs only in its time
        state = 9;
        EXPECT_EQ(device.TQ560_CNT_RD(0, &state), 0);
        EXPECT_EQ(state, 1);  // passed on to the caller
    }
    // The new result ends the run of repeats, so the count line must come before this call's line.
    clock.time = 2s;
    EXPECT_EQ(device.TQ560_CNT_RD(0, &state), 1000);
    EXPECT_EQ(state, 0);
    // A call with handle 3 fails and leaves the state alone: the caller still sees 9 and the trace
    // shows "*".
    state = 9;
    EXPECT_EQ(device.TQ560_CNT_RD(3, &state), -1);
    EXPECT_EQ(state, 9);
    EXPECT_EQ(device.TQ560_CNT_RD(0, nullptr), -1);
    EXPECT_EQ(device.TQ560_CloseDevice(0), 0);
    EXPECT_EQ(device.TQ560_CloseDevice(0), -1);
    // The same failing call again, so the trace ends in a repeat, worded "once more" for a single
    // one.
    EXPECT_EQ(device.TQ560_CloseDevice(0), -1);
    // Ends the trace before it is read; a closing run of repeats has its final count only when no
    // call can follow. The device still refers to the sink, so it must not be called after this.
    log.reset();

    const std::vector<std::string> expected{
        "an earlier run",
        header(),
        at("0.000000000", "TQ560_OpenDevice(0) = 0"),
        at("0.000000000", "TQ560_BoardInfo(0,\"" + std::string(BoardModel::kBoardInfo) + "\") = 0"),
        at("0.000000000", "TQ560_AD(0,8,3,0,10) = 2048"),
        at("0.000000000", "TQ560_AD_Scan(0,6,7,3,0,[2560,1536]) = 0"),
        at("0.000000000", "TQ560_AD_Scan(0,7,6,3,0,*) = -1"),
        at("0.000000000", "TQ560_AD_Scan(0,0,1,3,0,NULL) = -1"),
        at("0.000000000", "TQ560_DO(0,43605) = 0"),
        at("0.000000000", "TQ560_DI(0) = 43605"),
        at("0.000000000", "TQ560_CNT_RUN(0,1) = 0"),
        at("0.000000000", "TQ560_CNT_RD(0,state=1) = 0"),
        "(the line above repeated 2 more times)",
        at("2.000000000", "TQ560_CNT_RD(0,state=0) = 1000"),
        at("2.000000000", "TQ560_CNT_RD(3,*) = -1"),
        at("2.000000000", "TQ560_CNT_RD(0,NULL) = -1"),
        at("2.000000000", "TQ560_CloseDevice(0) = 0"),
        at("2.000000000", "TQ560_CloseDevice(0) = -1"),
        "(the line above repeated once more)",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(TraceFile, DeadBoardStateIsTraced) {
    std::string error;
    std::unique_ptr<ImmediateSink> log =
        ImmediateSink::open(path_.string(), BoardModel::kBoardInfo, error);
    ASSERT_NE(log, nullptr) << error;
    test::FakeClock clock;
    Scenario dead;
    // The first call, the open, still works and the second fails. Unlike the call with a wrong
    // handle above, this failing read does write the state, so the trace shows "state=0" and not
    // "*".
    dead.deadAfterCalls = 1;
    BoardModel board(clock, dead);
    recorder::RecordingDevice device = traced(board, clock, *log);
    std::int32_t state = 5;
    EXPECT_EQ(device.TQ560_OpenDevice(0), 0);
    EXPECT_EQ(device.TQ560_CNT_RD(0, &state), -1);
    EXPECT_EQ(state, 0);
    log.reset();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{header(), at("0.000000000", "TQ560_OpenDevice(0) = 0"),
                                        at("0.000000000", "TQ560_CNT_RD(0,state=0) = -1")}));
}

TEST_F(TraceFile, UnopenableFileGivesOneLineNamingIt) {
    // SetUp removed path_, so the directories below it do not exist and the open has to fail.
    const std::string path = (path_ / "no" / "such" / "dir.log").string();
    std::string error;
    EXPECT_EQ(ImmediateSink::open(path, BoardModel::kBoardInfo, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace tq560::sim
