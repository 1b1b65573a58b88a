/*
 * Plays scripted counter answers to waitForFrequency on a clock that moves only when the fake
 * board is called, so a limit of seconds is tested without waiting. Each case gives the answers,
 * the time one read takes and the age of the measurement. The single test body then compares the
 * reading, the timeout flag and the exact calls made.
 */
#include "frequency_wait.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "fake_device.h"

namespace tq560 {
namespace {

using namespace std::chrono_literals;
using test::FakeDevice;
using Read = FakeDevice::CounterRead;

struct WaitCase {
    const char* name;
    // Handed out in order, one per read, before `afterwards` takes over; the second number is 1
    // while the measurement runs and 0 once it is done.
    std::deque<Read> reads;
    Read afterwards;
    std::chrono::milliseconds eachReadTakes;
    std::chrono::milliseconds startedAgo;  // the measurement began before the wait
    std::int32_t reading;
    bool timedOut;
    std::size_t readsMade;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class FrequencyWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(FrequencyWaitTest, ReadsUntilTheBoardIsDoneOrTheLimitHasPassed) {
    const WaitCase& c = GetParam();
    FakeDevice board;
    board.counterReads = c.reads;
    board.counterDefault = c.afterwards;
    std::chrono::steady_clock::time_point now{};
    // Shares `now` with the clock passed to the wait below, so time passes only through the wait's
    // own reads.
    board.onCall = [&](const std::string&) { now += c.eachReadTakes; };
    const auto started = now - c.startedAgo;

    const FrequencyWait result = waitForFrequency(
        board, 7, [&] { return now; }, started);

    EXPECT_EQ(result.reading, c.reading);
    EXPECT_EQ(result.timedOut, c.timedOut);
    EXPECT_EQ(board.calls, std::vector<std::string>(c.readsMade, "TQ560_CNT_RD(7,*)"));
}

// NeverDone reaches the 5000 ms limit with its twentieth read (20 x 250 ms) and still hands back
// the last reading, 123.
INSTANTIATE_TEST_SUITE_P(
    Boards, FrequencyWaitTest,
    ::testing::Values(
        WaitCase{"DoneAtTheFirstRead", {}, {1000, 0}, 0ms, 0ms, 1000, false, 1},
        WaitCase{"DoneAfterAWhile", {{0, 1}, {0, 1}, {0, 1}}, {2500, 0}, 10ms, 0ms, 2500, false, 4},
        WaitCase{"OverflowIsAResultLikeAnyOther", {{0, 1}}, {-1, 0}, 0ms, 0ms, -1, false, 2},
        WaitCase{"NeverDone", {}, {123, 1}, 250ms, 0ms, 123, true, 20},
        // The twentieth read ends exactly at the limit and brings the result.
        WaitCase{"DoneJustAtTheLimit",
                 std::deque<Read>(19, Read{0, 1}),
                 {999, 0},
                 250ms,
                 0ms,
                 999,
                 false,
                 20},
        // The limit counts from the start of the measurement, not of the wait;
        // one read is made all the same.
        WaitCase{"LimitPassedBeforeTheWait", {}, {5, 1}, 0ms, 5000ms, 5, true, 1},
        WaitCase{"LimitPassedButDone", {}, {42, 0}, 0ms, 9000ms, 42, false, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& p) { return p.param.name; });

}  // namespace
}  // namespace tq560
