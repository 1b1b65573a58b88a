/*
 * Puts a RecordingDevice over a FakeDevice and a RecordingSink and checks both ends: the fake's
 * log shows what reached the board, the file shows what was recorded. The fixture gives its tests
 * a file of their own, read back as raw text or through the parser. Tests that judge a finished
 * file let the sink go out of scope first; the one with a hanging call reads the file while the
 * sink is still at work. Two tests do without the fixture, one with a device that is full and one
 * with no file, and there the calls must still reach the fake.
 */
#include "recording_device.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "fake_device.h"
#include "platform.h"
#include "portable.h"
#include "record_line.h"
#include "recording_parser.h"
#include "recording_sink.h"

namespace tq560::recorder {
namespace {

using namespace std::chrono_literals;
using recording::Written;

class RecordingFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's files.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("tq560rec_" + std::to_string(test::currentProcessId()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // The sink opens its file for appending, so lines left by an earlier run would stand
        // before the new ones.
        std::filesystem::remove(path_);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string text() const {
        // Binary mode leaves line ends as they are in the file, so a comparison of the text is
        // exact to the byte.
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // On a parse error the test is marked failed with the line at fault, and an empty recording
    // comes back so that the caller can go on to its own checks.
    recording::Recording parsed() const {
        std::istringstream in(text());
        auto result = recording::parseRecording(in);
        if (auto* error = std::get_if<recording::ParseError>(&result)) {
            ADD_FAILURE() << "line " << error->lineNumber << ": " << error->message;
            return {};
        }
        return std::get<recording::Recording>(result);
    }

    std::filesystem::path path_;
};

TEST_F(RecordingFile, EveryCallGoesThroughUnchangedAndIsRecordedWithWhatItWrote) {
    test::FakeDevice fake;
    fake.scanCodes = {100, 200, 300};
    // The first scan succeeds and the second fails; the scans after these two answer 0.
    fake.scanResults = {0, -1};
    fake.counterReads = {{1000, 0}};
    fake.diWord = 0x1234;
    std::array<char, 80> text{};
    std::array<std::int32_t, 16> codes{};
    // Starts at a value the fake does not write, so the 0 found after the counter read must have
    // come through the device.
    std::int32_t state = 9;
    {
        std::string why;
        RecordingSink sink(openForAppending(path_, why));
        RecordingDevice device(fake, sink);
        EXPECT_EQ(device.TQ560_OpenDevice(0), 7);
        EXPECT_EQ(device.TQ560_BoardInfo(7, text.data()), 0);
        EXPECT_EQ(std::string(text.data()), "TQ560 fake");
        EXPECT_EQ(device.TQ560_AD_Scan(7, 2, 4, 1, 0, codes.data()), 0);
        EXPECT_EQ(codes[2], 300);
        codes = {};
        EXPECT_EQ(device.TQ560_AD_Scan(7, 2, 4, 1, 0, codes.data()), -1);
        // First channel 5 and last channel 4 hold no channel, so the recording shows * where 2 to
        // 4 shows three codes.
        EXPECT_EQ(device.TQ560_AD_Scan(7, 5, 4, 1, 0, codes.data()), 0);  // no range: not read
        EXPECT_EQ(device.TQ560_AD_Scan(7, 0, 1, 1, 0, nullptr), 0);
        EXPECT_EQ(device.TQ560_DI(7), 0x1234);
        EXPECT_EQ(device.TQ560_DA_Mode(7, 0, 1), 0);
        EXPECT_EQ(device.TQ560_CNT_RD(7, &state), 1000);
        EXPECT_EQ(state, 0);
        EXPECT_EQ(device.TQ560_CNT_RD(7, nullptr), 0);
        EXPECT_EQ(device.TQ560_CloseDevice(7), 0);
    }
    // The fake logs a pointer as * even when it is null, so this list proves order and plain
    // arguments only; the recording below is what tells NULL from a buffer.
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"TQ560_OpenDevice(0)", "TQ560_BoardInfo(7,*)",
                                        "TQ560_AD_Scan(7,2,4,1,0,*)", "TQ560_AD_Scan(7,2,4,1,0,*)",
                                        "TQ560_AD_Scan(7,5,4,1,0,*)", "TQ560_AD_Scan(7,0,1,1,0,*)",
                                        "TQ560_DI(7)", "TQ560_DA_Mode(7,0,1)", "TQ560_CNT_RD(7,*)",
                                        "TQ560_CNT_RD(7,*)", "TQ560_CloseDevice(7)"}));

    const recording::Recording recorded = parsed();
    EXPECT_EQ(recorded.board, "TQ560 fake");
    std::vector<std::string> calls;
    std::int64_t lastTime = 0;
    for (const recording::RecordedCall& r : recorded.calls) {
        std::string line;
        recording::appendCallText(line, r.call);
        calls.push_back(line);
        // Equal times are allowed, since two calls may fall within one tick of the clock.
        EXPECT_GE(r.call.timeNs, lastTime);
        EXPECT_GE(r.call.durationNs, 0);
        // The calls were made on this thread, so its number is the one they must carry.
        EXPECT_EQ(r.call.thread, recording::currentThreadNumber());
        lastTime = r.call.timeNs;
    }
    // Output values are recorded only when there is something to record: the scan that returned -1
    // has * though its buffer was valid, and the null pointers are written as NULL. The word
    // 0x1234 appears in decimal, as 4660.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "TQ560_OpenDevice(0) = 7",
                         "TQ560_BoardInfo(7,\"TQ560 fake\") = 0",
                         "TQ560_AD_Scan(7,2,4,1,0,[100,200,300]) = 0",
                         "TQ560_AD_Scan(7,2,4,1,0,*) = -1",
                         "TQ560_AD_Scan(7,5,4,1,0,*) = 0",
                         "TQ560_AD_Scan(7,0,1,1,0,NULL) = 0",
                         "TQ560_DI(7) = 4660",
                         "TQ560_DA_Mode(7,0,1) = 0",
                         "TQ560_CNT_RD(7,state=0) = 1000",
                         "TQ560_CNT_RD(7,NULL) = 0",
                         "TQ560_CloseDevice(7) = 0",
                     }));
}

// A call that does not return is in the file, marked started, while it runs.
TEST_F(RecordingFile, ACallThatHangsIsRecordedAsStartedBeforeItReturns) {
    test::FakeDevice fake;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    fake.onCall = [&](const std::string& call) {
        // Only the read of board 0 blocks; the open goes through and gives the file one finished
        // call.
        if (call != "TQ560_DI(0)") return;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    };
    std::string why;
    // The test does not flush before it looks for the started line, so the sink has to write that
    // line by itself; the short interval keeps the wait brief.
    RecordingSink sink(openForAppending(path_, why), 10ms);
    RecordingDevice device(fake, sink);
    EXPECT_EQ(device.TQ560_OpenDevice(0), 7);
    std::future<std::int32_t> hanging =
        std::async(std::launch::async, [&] { return device.TQ560_DI(0); });

    // The deadline ends the loop if the line never comes, and the checks below then fail with the
    // file's text instead of the test spinning for ever.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (text().find("started TQ560_DI(0)") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    const recording::Recording whileHanging = parsed();
    ASSERT_EQ(whileHanging.unfinished.size(), 1u) << text();
    EXPECT_EQ(whileHanging.unfinished[0].call.function, recording::kDi);
    ASSERT_EQ(whileHanging.calls.size(), 1u) << text();  // the open, before it

    {
        // The flag is set under the mutex the waiting call holds while it tests it, so the
        // notification cannot fall between its test and its sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    EXPECT_EQ(hanging.get(), 0);
    // The call has returned, but its result may not be in the file yet; the flush puts it there
    // before the file is parsed.
    sink.flush();
    const recording::Recording after = parsed();
    // The result takes the place of the started entry: two finished calls, the open and the read,
    // and none left open.
    EXPECT_TRUE(after.unfinished.empty()) << text();
    EXPECT_EQ(after.calls.size(), 2u) << text();
}

// A file on which every write fails, as on a full disk (the system's full
// device): the owner is told once, before the first call, in the system's
// words, and the calls go on to the board.
TEST(RecordingSinkOnAFullDisk, SaysOnceThatItStoppedAndTheCallsGoOn) {
    std::string why;
    const FileHandle full = openForAppending(TQ_FULL_DEVICE, why);
    // Not every system has such a device or lets it be opened; the test is skipped there, not
    // failed.
    if (full == kNoFile) GTEST_SKIP() << TQ_FULL_DEVICE << ": " << why;
    test::FakeDevice fake;
    std::vector<RecordingStop> stops;
    {
        RecordingSink sink(full, recording::SessionHeader{}, 10ms,
                           [&](const RecordingStop& stop) { stops.push_back(stop); });
        RecordingDevice device(fake, sink);
        EXPECT_EQ(device.TQ560_OpenDevice(0), 7);
        EXPECT_EQ(device.TQ560_DI(7), 0);
        sink.flush();
        EXPECT_EQ(device.TQ560_CloseDevice(7), 0);
    }
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"TQ560_OpenDevice(0)", "TQ560_DI(7)",
                                                    "TQ560_CloseDevice(7)"}));
    // The list is read after the sink has gone, so a second report made while it closed would be
    // counted too.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].callsKept, 0);
    // The stop came before any call was made, so there is no lost call to name.
    EXPECT_EQ(stops[0].firstLost, "");
    EXPECT_FALSE(stops[0].why.empty());
}

// Steps go in time order with the calls; a timer's tick is written only when
// a call follows it before the next step, and a step ends a run of repeats.
TEST_F(RecordingFile, StepsGoAmongTheCallsAndTicksThatCallNothingLeaveNoLine) {
    test::FakeDevice fake;
    // The kind serves as the text too, which is why the expected step lines end in "click" and
    // "timer".
    const auto step = [](const char* kind, int control, std::int64_t timeNs) {
        recording::StepRecord s;
        s.timeNs = timeNs;
        s.kind = kind;
        s.window = 102;
        s.control = control;
        s.text = kind;
        return s;
    };
    {
        std::string why;
        recording::SessionHeader header;
        header.program = "ORMUX";
        header.steps = true;
        RecordingSink sink(openForAppending(path_, why), header);
        // The clock stands still at 5000 ns, so the calls have the same time and a duration of
        // zero. That makes the text predictable and lets two equal calls fold into a repeat.
        RecordingDevice device(fake, sink, [] { return std::int64_t{5000}; });
        sink.step(step("timer", 2, 1000));  // asked nothing of the board
        sink.step(step("click", 1005, 2000));
        device.TQ560_DI(0);
        device.TQ560_DI(0);
        // This tick is held back until the call after it arrives, then written before that call.
        // It also parts the third read from the first two, so the read gets a line of its own and
        // not a higher repeat count.
        sink.step(step("timer", 1, 3000));
        device.TQ560_DI(0);
        sink.step(step("timer", 1, 4000));  // the last tick, with no call after it
    }
    // Of four steps two are left: the ticks at 1000 and 4000 had no call before the next step or
    // the end. The lines stand in the order they came in, so the step at 3000 follows calls
    // stamped 5000.
    EXPECT_EQ(text(),
              "tq560-recording 3 program \"ORMUX\"\n"
              "0.000002000 t1 step click 102 1005 0 0 \"click\"\n"
              "0.000005000 t1 0.000000000 TQ560_DI(0) = 0\n"
              "(the line above repeated once more)\n"
              "0.000003000 t1 step timer 102 1 0 0 \"timer\"\n"
              "0.000005000 t1 0.000000000 TQ560_DI(0) = 0\n");
    EXPECT_EQ(parsed().steps.size(), 2u);
}

TEST(RecordingSinkWithoutFile, CallsStillGoThrough) {
    test::FakeDevice fake;
    RecordingSink sink(kNoFile);
    RecordingDevice device(fake, sink);
    EXPECT_EQ(device.TQ560_OpenDevice(0), 7);
    // Not zero, so that the 0 below shows the fake's output passing through a device that records
    // nothing.
    std::int32_t state = 5;
    EXPECT_EQ(device.TQ560_CNT_RD(7, &state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"TQ560_OpenDevice(0)", "TQ560_CNT_RD(7,*)"}));
}

}  // namespace
}  // namespace tq560::recorder
