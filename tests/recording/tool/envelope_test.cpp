/*
 * Readings and failures are filed into time bins, then read back as columns holding each channel's
 * extremes, the bits seen and the first failure. The bins must be filled first, because a later
 * time can widen them and so move what a column covers. An index from columnOf() fits the result
 * of columns() only when both are given the same column count.
 */
#include "envelope.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tq560::recording {
namespace {

constexpr std::int64_t kSecond = 1000000000;

Reading input(std::int64_t timeNs, int channel, double volts) {
    Reading r;
    r.signal = Signal::AnalogIn;
    r.timeNs = timeNs;
    r.channel = channel;
    r.hasCode = true;
    r.hasVolts = true;
    r.volts = volts;
    return r;
}

// A day of readings every 100 ms, one of them a glitch: the bins widen as
// the day goes on and the glitch stays, in its own column.
TEST(Envelope, AOneSampleGlitchInADaySurvivesInItsColumn) {
    TimeBins bins(400);
    const std::int64_t start = 5000 * kSecond;
    const std::int64_t step = kSecond / 10;
    const std::int64_t glitch = 617171;
    for (std::int64_t i = 0; i < 864000; ++i) {
        const std::int64_t t = start + i * step;
        // 617171 % 3 is 2, so the glitch takes the place of a 1.02 among values of 1.00, 1.01 and
        // 1.02.
        bins.at(t).add(input(t, 3, i == glitch ? -9.5 : 1.0 + static_cast<double>(i % 3) / 100));
    }
    EXPECT_EQ(bins.originNs(), start);
    // The last reading starts 863999 steps after the first, and widening may overshoot the day to
    // at most twice its length.
    EXPECT_GE(bins.spanNs(), 864000 * step - step);
    EXPECT_LE(bins.spanNs(), 2 * 864000 * step);

    const auto columns = bins.columns(200);
    const std::size_t at = bins.columnOf(start + glitch * step, 200);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Band& band = columns[c].input[3];
        ASSERT_GT(band.count, 0) << "column " << c;
        EXPECT_EQ(band.max, 1.02) << "column " << c;
        EXPECT_EQ(band.min, c == at ? -9.5 : 1.0) << "column " << c;
        EXPECT_EQ(columns[c].input[2].count, 0);
    }
}

TEST(Envelope, BitsThatToggleWithinAColumnShowBothValuesAndHoldTheLast) {
    TimeBins bins(4);
    Reading word;
    word.signal = Signal::DigitalIn;
    word.hasCode = true;
    for (std::int32_t w : {0x0001, 0x0003, 0x0003, 0x0001}) {
        word.code = w;
        bins.at(0).add(word);
    }
    const auto columns = bins.columns(1);
    const Bits& b = columns[0].digitalIn;
    // Bit 1 toggles and bit 2 stays low, so both were seen low; bit 0 never was. The mask drops
    // the higher bits, which are low in these words too.
    EXPECT_EQ(b.seenHigh, 0x0003);
    EXPECT_EQ(b.seenLow & 0x0007, 0x0006);
    EXPECT_EQ(b.last, 0x0001);
}

TEST(Envelope, FailuresKeepTheFirstOfTheirColumnAcrossWidening) {
    TimeBins bins(4);
    bins.at(10 * kSecond).addFailure(10 * kSecond, 6, 1);
    bins.at(10 * kSecond + 1500).addFailure(10 * kSecond + 1500, 3, 2);
    // Called only for its effect: a time ten seconds on widens the four bins, and the two
    // failures, 1500 ns apart, merge into column 0 as 1 + 2 = 3.
    bins.at(20 * kSecond);
    const auto columns = bins.columns(2);
    EXPECT_EQ(columns[0].failures, 3);
    EXPECT_EQ(columns[0].firstFailureNs, 10 * kSecond);
    EXPECT_EQ(columns[0].firstFailureFunction, 6);
    EXPECT_EQ(columns[1].failures, 0);
    // An earlier time than the first counts into the first bin.
    EXPECT_EQ(bins.columnOf(kSecond, 2), 0u);
}

}  // namespace
}  // namespace tq560::recording
