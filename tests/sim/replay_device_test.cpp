/*
 * Checks that a recording parsed from text answers the calls made on a ReplayDevice, and that
 * calls it cannot answer go to the BoardModel behind it. Each test of single calls builds a
 * FakeClock, a model on that clock and a replay over both, then compares results, buffers and the
 * answered and unanswered counts. Recorded durations show up in the clock's slept total instead of
 * passing in real time. The last two tests work on RecordedAnswers and loadRecording directly, for
 * the memory a long recording takes and for recordings cut short.
 */
#include "replay_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board_model.h"
#include "fake_clock.h"
#include "portable.h"
#include "recorded_answers.h"
#include "recording_reader.h"

namespace tq560::sim {
namespace {

using namespace std::chrono_literals;

// On a parse error the expectation records the failure, and std::get then throws, so no test goes
// on with an empty recording.
recording::Recording parsed(const std::string& text) {
    std::istringstream in(text);
    auto result = recording::parseRecording(in);
    EXPECT_TRUE(std::holds_alternative<recording::Recording>(result));
    return std::get<recording::Recording>(std::move(result));
}

const std::string kRecording =
    "tq560-recording 1\n"
    "1.000000000 t1 0.000100000 TQ560_OpenDevice(0) = 0\n"
    "1.000200000 t1 0.000200000 TQ560_BoardInfo(0,\"bench board\") = 0\n"
    "1.000500000 t1 0.001000000 TQ560_AD_Scan(0,0,1,2,0,[11,22]) = 0\n"
    "1.002000000 t1 0.000000500 TQ560_CNT_RD(0,state=1) = 0\n"
    "(the line above repeated 2 more times)\n"
    "1.003000000 t1 0.000000500 TQ560_AD_Scan(0,0,1,2,0,*) = -1\n"
    "2.003000000 t1 0.000000500 TQ560_CNT_RD(0,state=0) = 1000\n"
    "2.004000000 t2 0.000000500 TQ560_AD(0,8,3,0,10) = 4000\n";

TEST(ReplayDevice, AnswersEachCallFromTheNextRecordedCallWithTheSameArguments) {
    test::FakeClock clock;
    BoardModel model(clock);
    ReplayDevice replay(parsed(kRecording), model, clock, false);

    EXPECT_EQ(replay.TQ560_OpenDevice(0), 0);
    std::array<char, 80> text{};
    // Filled with x so that the string can end after "bench board" only if the replay writes the
    // terminator itself.
    text.fill('x');
    EXPECT_EQ(replay.TQ560_BoardInfo(0, text.data()), 0);
    EXPECT_EQ(std::string(text.data()), "bench board");
    // Another thread's call, out of the recorded order, still finds its answer.
    EXPECT_EQ(replay.TQ560_AD(0, 8, 3, 0, 10), 4000);
    // Channels 0 to 1 make two codes; the 77 behind them shows that the replay writes no third.
    std::array<std::int32_t, 3> codes{0, 0, 77};
    EXPECT_EQ(replay.TQ560_AD_Scan(0, 0, 1, 2, 0, codes.data()), 0);
    EXPECT_EQ(codes, (std::array<std::int32_t, 3>{11, 22, 77}));
    codes = {5, 6, 7};
    EXPECT_EQ(replay.TQ560_AD_Scan(0, 0, 1, 2, 0, codes.data()), -1);
    EXPECT_EQ(codes, (std::array<std::int32_t, 3>{5, 6, 7}));  // * writes nothing
    std::int32_t state = 9;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(replay.TQ560_CNT_RD(0, &state), 0);
        EXPECT_EQ(state, 1);
    }
    EXPECT_EQ(replay.TQ560_CNT_RD(0, &state), 1000);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(replay.answered(), 9);
    EXPECT_EQ(replay.notAnswered(), 0);
    EXPECT_EQ(clock.slept, 0ns);
}

TEST(ReplayDevice, WhatTheRecordingCannotAnswerTheModelBoardDoesAndItIsCounted) {
    test::FakeClock clock;
    BoardModel model(clock, {}, BoardModel::kDefaultNoiseSeed, 0.0);
    ReplayDevice replay(parsed(kRecording), model, clock, false);

    EXPECT_EQ(replay.TQ560_OpenDevice(0), 0);          // recorded; the model opens too
    EXPECT_EQ(replay.TQ560_AD(0, 9, 3, 0, 10), 2048);  // other arguments: the model's ground
    EXPECT_EQ(replay.TQ560_AD(0, 8, 3, 0, 10), 4000);  // recorded
    EXPECT_EQ(replay.TQ560_AD(0, 8, 3, 0, 10), 2048);  // used up: the model's ground
    // Whether the buffer is NULL is part of what must match, so the recorded scans with the same
    // numbers do not answer this call.
    EXPECT_EQ(replay.TQ560_AD_Scan(0, 0, 1, 2, 0, nullptr), -1);  // NULL was not recorded
    EXPECT_EQ(replay.answered(), 2);
    // The three are channel 9, the second read of channel 8 and the scan with NULL.
    EXPECT_EQ(replay.notAnswered(), 3);
}

TEST(ReplayDevice, WithTimingEachAnsweredCallTakesItsRecordedDuration) {
    test::FakeClock clock;
    BoardModel model(clock);
    ReplayDevice replay(parsed(kRecording), model, clock, true);
    replay.TQ560_OpenDevice(0);
    std::int32_t state = 0;
    for (int i = 0; i < 3; ++i) replay.TQ560_CNT_RD(0, &state);
    replay.TQ560_DI(0);  // not recorded: no wait of its own
    // 100 us for the open and 500 ns for each of the three counter reads make 101.5 us. The clock
    // moves only when something waits on it, so the sum can be compared exactly.
    EXPECT_EQ(clock.slept, 100us + 3 * 500ns);
}

TEST(ReplayDevice, NamesTheFirstCallsItCouldNotAnswerWithTheNearestRecordedOne) {
    test::FakeClock clock;
    BoardModel model(clock);
    ReplayDevice replay(parsed(kRecording), model, clock, false);
    std::array<std::int32_t, 2> codes{};
    std::int32_t state = 0;
    replay.TQ560_AD(0, 9, 3, 0, 10);
    replay.TQ560_AD(0, 8, 3, 0, 10);  // recorded
    replay.TQ560_AD(0, 8, 3, 0, 10);
    replay.TQ560_AD_Scan(0, 0, 1, 2, 0, nullptr);
    replay.TQ560_DI(0);
    replay.TQ560_AD_Scan(0, 0, 3, 2, 0, codes.data());
    replay.TQ560_CNT_RD(1, &state);  // the sixth: counted, not named
    EXPECT_EQ(replay.notAnswered(), 6);
    EXPECT_EQ(replay.unanswered(),
              (std::vector<std::string>{
                  "TQ560_AD(0,9,3,0,10): nearest recorded TQ560_AD(0,8,3,0,10) (line 9): "
                  "channel 8 there, 9 here",
                  "TQ560_AD(0,8,3,0,10): its one recorded call (line 9) was answered before",
                  "TQ560_AD_Scan(0,0,1,2,0,NULL): nearest recorded TQ560_AD_Scan(0,0,1,2,0,*) "
                  "(line 4): a buffer there, NULL here",
                  "TQ560_DI(0): the recording holds no TQ560_DI call",
                  "TQ560_AD_Scan(0,0,3,2,0,*): nearest recorded TQ560_AD_Scan(0,0,1,2,0,*) "
                  "(line 4): lastChannel 1 there, 3 here",
              }));
}

// What the replay holds stays near 16 bytes a recorded call line, and less
// a call where lines repeat: a day-long recording fits.
TEST(RecordedAnswers, HoldAboutSixteenBytesACallLine) {
    std::string text = "tq560-recording 1\n1.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n";
    const int lines = 200000;
    for (int i = 0; i < lines; ++i) {
        const int channel = i % 16;
        text += "2.000000000 t1 0.000001120 TQ560_AD(0," + std::to_string(channel) +
                ",2,0,10) = " + std::to_string(2048 + i % 7) + "\n";
        // True for 200 of the 200000 values of i, each adding a 16-code scan and a counter read
        // that stands for 1000 calls.
        if (i % 1000 == 0) {
            text += "2.000000000 t1 0.000073119 TQ560_AD_Scan(0,0,15,2,0,[" +
                    std::string("2048,2048,3072,3686,409,0,3071,1025,2049,2049,2457,2047,3073,") +
                    "2048,4095,0]) = 0\n";
            text +=
                "2.000000000 t2 0.000000361 TQ560_CNT_RD(0,state=1) = 0\n"
                "(the line above repeated 999 more times)\n";
        }
    }
    std::istringstream in(text);
    recording::ParseError error;
    const auto answers = RecordedAnswers::read(in, error);
    ASSERT_TRUE(answers) << error.message;
    // Repeat lines are not counted as call lines: 200000 + 1 + 2 * 200 = 200401. The calls they
    // stand for come to 200001 + 1001 * 200 = 400201, so a replay that stored every repeat
    // separately would need far more than the limit allows.
    const std::int64_t callLines = lines + 1 + 2 * (lines / 1000);
    EXPECT_EQ(answers->calls(), lines + 1 + 1001 * (lines / 1000));
    EXPECT_LE(static_cast<double>(answers->bytes()) / static_cast<double>(callLines), 17.0);
}

// The replay reads a recording cut at any of its bytes up to its last whole
// line: the calls of those lines, each as recorded (a call cut inside its
// number is not read as another), and says at which line it was cut.
TEST(ReplayDevice, ReadsARecordingCutAnywhereUpToItsLastWholeLine) {
    const std::string text =
        "tq560-recording 1\n"
        "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
        "10.000030000 t1 0.000002000 TQ560_AD(0,0,2,0,10) = 2048\n"
        "10.000040000 t1 0.000002000 TQ560_AD_Scan(0,0,1,2,0,[2048,2051]) = 0\n"
        "10.000050000 t1 0.000000410 TQ560_CNT_RD(0,state=1) = 0\n"
        "(the line above repeated 3 more times)\n"
        "10.100000000 t2 started TQ560_DI(0)\n"
        "10.300000000 t1 0.000001000 TQ560_AD(0,0,2,0,10) = 4095\n";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tq560-replay-cut-" + std::to_string(test::currentProcessId()) + ".txt");
    // This key matches two calls in the text, with results 2048 and 4095. The second is on the
    // last line, so a cut inside 4095 must not yield a shorter number such as 40.
    const auto ad =
        RecordedAnswers::keyOf(recording::kAd, std::array{0, 0, 2, 0, 10}.data(), 5, false);
    // Runs from the empty file to the whole text, both included.
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string cut = text.substr(0, size);
        const std::size_t end = cut.rfind('\n');
        // Everything up to and including the last newline, or nothing if the cut falls inside the
        // header. Reading this part directly gives the answers expected of the cut file.
        const std::string whole = end == std::string::npos ? "" : cut.substr(0, end + 1);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before loadRecording opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;
        std::string error;
        std::string notice;
        auto answers = loadRecording(file.string(), error, notice);
        ASSERT_TRUE(answers) << size << ": " << error;
        std::istringstream in(whole);
        recording::ParseError bad;
        auto expected = RecordedAnswers::read(in, bad);
        ASSERT_TRUE(expected) << bad.message;
        EXPECT_EQ(answers->calls(), expected->calls()) << "cut at byte " << size;
        const std::int64_t line = std::count(whole.begin(), whole.end(), '\n') + 1;
        EXPECT_EQ(notice, cut.size() == whole.size() ? "" : recording::cutLineNotice(line))
            << "cut at byte " << size;
        recording::CallRecord answer, expectedAnswer;
        // Takes every answer under the key from both sides in step; the check after the loop shows
        // that the cut file holds no extra one.
        while (expected->take(ad, expectedAnswer)) {
            ASSERT_TRUE(answers->take(ad, answer)) << "cut at byte " << size;
            EXPECT_EQ(answer.result, expectedAnswer.result) << "cut at byte " << size;
        }
        EXPECT_FALSE(answers->take(ad, answer)) << "cut at byte " << size;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tq560::sim
