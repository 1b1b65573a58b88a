/*
 * Drives the simulated board through its TQ560 calls and compares the codes and states it returns
 * with values worked out by hand. A test builds a Bench from a scenario text, which opens the
 * board, then sets the fake clock directly and reads; the signals, the counter and the frequency
 * gate depend on that clock, so no real time passes. Noise is off unless asked for, which lets
 * most tests demand exact codes. Later tests inject faults, kill the board or pass bad arguments,
 * and check that a refused call leaves the caller's buffers untouched.
 */
#include "board_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "scaling.h"

namespace tq560::sim {
namespace {

using namespace std::chrono_literals;
using test::FakeClock;

Scenario scenario(const char* text) {
    const ScenarioParse parsed = parseScenario(text);
    EXPECT_EQ(parsed.badItem, "") << text;
    return parsed.scenario;
}

// A board opened on a clock standing at 0; exact readings unless noise is asked for.
struct Bench {
    // The open is made here, so it counts as the board's first call: dead=3 leaves two more
    // answers, and a latency scenario has already waited once. The result is kept instead of
    // asserted because some scenarios are meant to refuse.
    explicit Bench(Scenario s = {}, double noiseCodes = 0.0,
                   std::uint64_t seed = BoardModel::kDefaultNoiseSeed)
        : board(clock, s, seed, noiseCodes) {
        opened = board.TQ560_OpenDevice(0);
    }
    // Mode 0 reads one input against ground, mode 1 the difference of two. Note that range comes
    // before mode here, while the tables below may list them the other way round.
    std::int32_t ad(std::int32_t channel, std::int32_t range, std::int32_t mode = 0) {
        return board.TQ560_AD(0, channel, range, mode, 10);
    }
    // The return value is the reading; state is nonzero while a frequency measurement is still
    // running and 0 once the reading stands.
    std::int32_t counter(std::int32_t& state) { return board.TQ560_CNT_RD(0, &state); }

    // Must stay above the board, whose constructor is handed this clock.
    FakeClock clock;
    BoardModel board;
    std::int32_t opened = -1;
};

TEST(BoardModel, OpensIndexZeroAsHandleZeroAndNothingElse) {
    Bench bench;
    EXPECT_EQ(bench.opened, 0);
    EXPECT_EQ(bench.board.TQ560_OpenDevice(1), -1);
    EXPECT_EQ(bench.board.TQ560_OpenDevice(-1), -1);
}

// Sets each output to codes at the ends and around the middle, then reads it back in the four
// input ranges with noise on. A voltage outside the input range must be held at the nearer end.
TEST(BoardModel, LoopbackReadsEachOutputInEveryInputRange) {
    struct Span {
        // A unipolar step is the span over 4095, so 0..5 V has 1.221 mV steps and code 4095 is
        // exactly 5 V. A bipolar step is half the span over 2048: -5..5 V has 2.441 mV steps, and
        // its top code is 2047 steps above zero, 4997.6 mV.
        double lowMv, highMv, stepMv;
    };
    // Bipolar ranges end one step short of their top.
    const std::array<Span, 4> spans{{{0, 5000, 5000.0 / 4095},
                                     {0, 10000, 10000.0 / 4095},
                                     {-5000, 5000 * 2047.0 / 2048, 5000.0 / 2048},
                                     {-10000, 10000 * 2047.0 / 2048, 10000.0 / 2048}}};
    // 1024 in range 0 and 3072 in range 1 are the 2.5 V settings.
    const std::array<std::int32_t, 9> codes{0, 1, 1024, 2047, 2048, 2049, 3072, 4094, 4095};
    // One code of noise is why the comparison below allows two steps: one for the noise and the
    // rest for rounding.
    Bench bench({}, 1.0);
    for (std::int32_t daRange : {0, 1}) {
        ASSERT_EQ(bench.board.TQ560_DA_Mode(0, daRange, daRange), 0);
        for (std::int32_t code : codes) {
            // The other output holds the mirror code, so crossed wires show.
            const std::array<std::int32_t, 2> set{code, 4095 - code};
            ASSERT_EQ(bench.board.TQ560_DA_Data(0, 0, set[0]), 0);
            ASSERT_EQ(bench.board.TQ560_DA_Data(0, 1, set[1]), 0);
            for (std::int32_t channel : {0, 1}) {
                const double mv = daCodeToVolts(set[channel], daRange) * 1000.0;
                for (std::int32_t adRange = 0; adRange < 4; ++adRange) {
                    const Span& span = spans[adRange];
                    // Repeated because the noise differs from reading to reading.
                    for (int repeat = 0; repeat < 5; ++repeat) {
                        const std::int32_t read = bench.ad(channel, adRange);
                        SCOPED_TRACE("DA range " + std::to_string(daRange) + " code " +
                                     std::to_string(set[channel]) + " channel " +
                                     std::to_string(channel) + " AD range " +
                                     std::to_string(adRange) + " read " + std::to_string(read));
                        const double held = std::clamp(mv, span.lowMv, span.highMv);
                        EXPECT_NEAR(adCodeToMillivolts(read, adRange), held, 2 * span.stepMv);
                        // Well outside the range the code must be exactly the end code, noise or
                        // not: 10 V read in 0..5 V gives 4095 each time. Within two steps of the
                        // end the noise may still show, so there the tolerance above is the sole
                        // check.
                        if (mv > span.highMv + 2 * span.stepMv) {
                            EXPECT_EQ(read, 4095);
                        }
                        if (mv < span.lowMv - 2 * span.stepMv) {
                            EXPECT_EQ(read, 0);
                        }
                    }
                }
            }
        }
    }
}

TEST(BoardModel, FixedInputsReadTheirCodesAndClipOutsideTheRange) {
    struct Case {
        const char* what;
        std::int32_t channel, mode, range, code;
    };
    // The codes are rounded to the nearest: +2.5 V in 0..5 V is 2047.5 and gives 2048, +1 V in
    // -5..5 V is 2048 + 409.6 and gives 2458. Differential 6 is input 6 minus input 14, 2.5 - 7.5
    // = -5 V; differential 7 is -2.5 + 7.5 = +5 V, one step above what -5..5 V can show, so it
    // clips.
    const Case cases[] = {
        {"ground, bipolar 5 V", 8, 0, 2, 2048},
        {"ground, bipolar 10 V", 9, 0, 3, 2048},
        {"ground, unipolar 5 V", 11, 0, 0, 0},
        {"+2.5 V, 0..5 V", 6, 0, 0, 2048},
        {"+2.5 V, 0..10 V", 12, 0, 1, 1024},
        {"+2.5 V, -5..5 V", 6, 0, 2, 3072},
        {"+2.5 V, -10..10 V", 6, 0, 3, 2560},
        {"-2.5 V clips in 0..5 V", 7, 0, 0, 0},
        {"-2.5 V, -5..5 V", 7, 0, 2, 1024},
        {"-2.5 V, -10..10 V", 7, 0, 3, 1536},
        {"+1.0 V, 0..5 V", 10, 0, 0, 819},
        {"+1.0 V, -5..5 V", 10, 0, 2, 2458},
        {"+7.5 V clips in 0..5 V", 14, 0, 0, 4095},
        {"+7.5 V, 0..10 V", 14, 0, 1, 3071},
        {"+7.5 V clips in -5..5 V", 14, 0, 2, 4095},
        {"+7.5 V, -10..10 V", 14, 0, 3, 3584},
        {"-7.5 V, -10..10 V", 15, 0, 3, 512},
        {"-7.5 V clips in -5..5 V", 15, 0, 2, 0},
        {"differential 6 is -5 V, bottom of -5..5 V", 6, 1, 2, 0},
        {"differential 6 is -5 V, -10..10 V", 6, 1, 3, 1024},
        {"differential 7 is +5 V, top of 0..5 V", 7, 1, 0, 4095},
        {"differential 7 is +5 V clips in -5..5 V", 7, 1, 2, 4095},
        {"differential 7 is +5 V, -10..10 V", 7, 1, 3, 3072},
    };
    Bench bench;
    for (const Case& c : cases) {
        // The table lists mode before range, the helper takes range first.
        EXPECT_EQ(bench.ad(c.channel, c.range, c.mode), c.code) << c.what;
    }
}

TEST(BoardModel, DifferentialChannelReadsInputMinusInputEightAbove) {
    Bench bench;
    // Range 1 puts output 0 on -5..5 V, where code 1024 is 1024 steps below the middle, or -2.5 V.
    // Read in -10..10 V that is 2048 - 512 = 1536.
    ASSERT_EQ(bench.board.TQ560_DA_Mode(0, 1, 0), 0);
    ASSERT_EQ(bench.board.TQ560_DA_Data(0, 0, 1024), 0);  // -2.5 V against ground on 8
    EXPECT_EQ(bench.ad(0, 3, 1), 1536);
    bench.clock.time = 500ms;  // the sine on 2 at its top, 4.5 V, against +1 V on 10
    EXPECT_EQ(bench.ad(2, 3, 0), 2970);
    // 4.5 V less 1 V is 3.5 V, and 2048 + 3.5 * 204.8 = 2764.8 rounds to 2765.
    EXPECT_EQ(bench.ad(2, 3, 1), 2765);
}

TEST(BoardModel, SignalInputsFollowTheClock) {
    struct Case {
        const char* what;
        std::int32_t channel;
        std::chrono::milliseconds at;
        std::int32_t code;  // in -10..10 V
    };
    // The rows pin the periods down: 2 s for the sine, 1 s for the square wave, 4 s for the
    // sawtooth and 5 s for the triangle. Near its top the sawtooth has risen 2 V a second for 3.9
    // s from -4 V, which is 3.8 V, or 2048 + 778.
    const Case cases[] = {
        {"sine starts at 2.5 V", 2, 0ms, 2560},
        {"sine top 4.5 V", 2, 500ms, 2970},
        {"sine bottom 0.5 V", 2, 1500ms, 2150},
        {"square high 4 V", 3, 250ms, 2867},
        {"square low 1 V", 3, 750ms, 2253},
        {"square high again", 3, 1250ms, 2867},
        {"sawtooth starts at -4 V", 4, 0ms, 1229},
        {"sawtooth halfway 0 V", 4, 2000ms, 2048},
        {"sawtooth near its top 3.8 V", 4, 3900ms, 2826},
        {"triangle starts at -8 V", 5, 0ms, 410},
        {"triangle top 8 V", 5, 2500ms, 3686},
        {"triangle falling through 0 V", 5, 3750ms, 2048},
    };
    Bench bench;
    for (const Case& c : cases) {
        // One board serves all rows although the clock jumps back between channels, which works
        // because a signal depends on the clock's present value and not on earlier readings.
        bench.clock.time = c.at;
        EXPECT_EQ(bench.ad(c.channel, 3), c.code) << c.what;
    }
}

TEST(BoardModel, ScanWritesOneCodePerChannelAndNothingBeside) {
    Bench bench;
    constexpr std::int32_t kGuard = -777;
    std::array<std::int32_t, 8> buffer;
    buffer.fill(kGuard);
    // The codes are packed from the start of the buffer in channel order, so channel 3 lands in
    // buffer[2] and channel 6 in buffer[5]. The guards on both sides show that nothing else is
    // written.
    ASSERT_EQ(bench.board.TQ560_AD_Scan(0, 3, 6, 3, 0, &buffer[2]), 0);
    EXPECT_EQ(buffer,
              (std::array<std::int32_t, 8>{kGuard, kGuard, 2867, 1229, 410, 2560, kGuard, kGuard}));

    std::array<std::int32_t, 16> all{};
    ASSERT_EQ(bench.board.TQ560_AD_Scan(0, 0, 15, 2, 0, all.data()), 0);
    EXPECT_EQ(all[8], 2048);
    EXPECT_EQ(all[15], 0);
    std::array<std::int32_t, 8> differential{};
    // A differential scan numbers channels as single readings do, 0 to 7, and again puts its first
    // channel at index 0.
    ASSERT_EQ(bench.board.TQ560_AD_Scan(0, 6, 7, 3, 1, differential.data()), 0);
    EXPECT_EQ(differential[0], 1024);
    EXPECT_EQ(differential[1], 3072);
}

TEST(BoardModel, NoiseIsAboutOneCodeAndRepeatsWithItsSeed) {
    const auto readings = [](std::uint64_t seed) {
        Bench bench({}, 1.0, seed);
        std::vector<std::int32_t> codes;
        // Input 8 is grounded and reads 2048 without noise, so the codes seen are the noise
        // itself.
        for (int i = 0; i < 200; ++i) codes.push_back(bench.ad(8, 3));
        return codes;
    };
    const std::vector<std::int32_t> first = readings(1);
    const std::set<std::int32_t> seen(first.begin(), first.end());
    // The set must hold all three codes, so noise that never strays or strays to one side fails as
    // well as noise that is too wide. The seed is fixed, so this cannot pass one day and fail the
    // next.
    EXPECT_EQ(seen, (std::set<std::int32_t>{2047, 2048, 2049}));
    // Each call builds a new board, so equal seeds must give the same sequence from its start.
    EXPECT_EQ(readings(1), first);
    EXPECT_NE(readings(2), first);
}

// Inputs 0 to 14 follow the outputs; input 15 is high during the first half of each period of the
// source. At the normal 1000 Hz that is the first 500 us of each millisecond, so 0x2A55 read at
// 100 us gains the top bit and becomes 0xAA55.
TEST(BoardModel, DigitalOutputsLoopToInputsAndBit15IsTheFrequencySource) {
    struct Case {
        const char* scenario;
        std::chrono::microseconds at;
        std::int32_t outputWord, inputWord;
    };
    const Case cases[] = {
        {"", 100us, 0x2A55, 0xAA55},           // source high in the first half period
        {"", 600us, 0xFFFF, 0x7FFF},           // low in the second; output 15 goes nowhere
        {"", 1100us, 0x8000, 0x8000},          // high again in the next period
        {"freq=250", 1000us, 0x0001, 0x8001},  // a quarter period in
        {"freq=250", 3000us, 0x0001, 0x0001},  // three quarters
        {"nosignal", 100us, 0x7FFF, 0x7FFF},   // never high
        {"nosignal", 600us, 0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        Bench bench(scenario(c.scenario));
        bench.clock.time = c.at;
        ASSERT_EQ(bench.board.TQ560_DO(0, c.outputWord), 0);
        EXPECT_EQ(bench.board.TQ560_DI(0), c.inputWord)
            << c.scenario << " at " << c.at.count() << " us";
    }
}

TEST(BoardModel, StuckAndShortedLinesReadAsTheirFaultSays) {
    struct Case {
        const char* scenario;
        std::int32_t outputWord, inputWord;
    };
    // At 600 us the frequency source is low, so bit 15 is the fault's alone.
    const Case cases[] = {
        {"stuck0=3", 0x7FFF, 0x7FF7},           {"stuck0=3", 0x0008, 0x0000},
        {"stuck1=15", 0x0000, 0x8000},          {"stuck1=4", 0x0001, 0x0011},
        {"short=2:5", 0x0004, 0x0000},  // the low output wins
        {"short=2:5", 0x0024, 0x0024},          {"short=2:5", 0x7FDF, 0x7FDB},
        {"short=2:5,stuck1=9", 0x0000, 0x0200},
    };
    for (const Case& c : cases) {
        Bench bench(scenario(c.scenario));
        bench.clock.time = 600us;
        ASSERT_EQ(bench.board.TQ560_DO(0, c.outputWord), 0);
        EXPECT_EQ(bench.board.TQ560_DI(0), c.inputWord)
            << c.scenario << " output 0x" << std::hex << c.outputWord;
    }
}

TEST(BoardModel, AnalogFaultsShiftScaleOrFreezeTheirChannelOnly) {
    struct Case {
        const char* scenario;
        std::int32_t daCode;  // both outputs, range 0..10 V
        std::int32_t channel, adRange, adMode, expected;
    };
    // In 0..5 V one volt is 819 codes, so the normal 1.0012 V reads 820, a 10 % gain error makes
    // it 902 and -50 mV on the input 779. An offset on input 8 is subtracted in differential 0:
    // 2458.1 - 20.48 rounds to 2438. A dead input gives its raw code whatever the range, and also
    // when it is the lower half of a differential pair, as input 9 is for channel 1.
    const Case cases[] = {
        // 1.0012 V out (code 410 of 0..+10 V), read in 0..+5 V: 820 normally.
        {"", 410, 0, 0, 0, 820},
        {"outoffset=0:50", 410, 0, 0, 0, 861},  // 50 mV is 40.95 codes
        {"outoffset=0:50", 410, 1, 0, 0, 820},
        {"outgain=1:10", 410, 1, 0, 0, 902},
        {"outgain=1:10", 0, 1, 0, 0, 0},  // gain alone leaves 0 V at 0
        {"inoffset=0:-50", 410, 0, 0, 0, 779},
        // -5..+5 V: 2458; differential 0 is input 0 minus input 8 (20.48 codes).
        {"inoffset=8:50", 410, 0, 2, 1, 2438},
        {"inoffset=8:50", 410, 0, 2, 0, 2458},
        {"deadinput=1:123", 410, 1, 3, 0, 123},
        {"deadinput=1:123", 4095, 1, 1, 1, 123},
        {"deadinput=9:77", 410, 1, 2, 1, 77},
        {"deadinput=9:77", 410, 0, 2, 1, 2458},
    };
    for (const Case& c : cases) {
        Bench bench(scenario(c.scenario));
        ASSERT_EQ(bench.board.TQ560_DA_Mode(0, 0, 0), 0);
        ASSERT_EQ(bench.board.TQ560_DA_Data(0, 0, c.daCode), 0);
        ASSERT_EQ(bench.board.TQ560_DA_Data(0, 1, c.daCode), 0);
        EXPECT_EQ(bench.ad(c.channel, c.adRange, c.adMode), c.expected)
            << c.scenario << " channel " << c.channel << " range " << c.adRange;
        std::array<std::int32_t, 2> scan{};
        // A one-channel scan must show the same fault as the single reading, so that a fault
        // cannot be applied on one path and forgotten on the other.
        ASSERT_EQ(
            bench.board.TQ560_AD_Scan(0, c.channel, c.channel, c.adRange, c.adMode, scan.data()),
            0);
        EXPECT_EQ(scan[0], c.expected) << c.scenario << " scanned";
    }
}

TEST(BoardModel, InputNoiseSpreadsItsChannelAndLeavesTheNormalNoiseAsItWas) {
    // The control board: its noise setting adds 0 mV, and it shares the default seed with the
    // noisy board, so their normal noise runs in step.
    Bench quiet(scenario("innoise=2:0"), 1.0);
    Bench noisy(scenario("innoise=6:100"), 1.0);
    std::set<std::int32_t> spread;
    for (int i = 0; i < 200; ++i) {
        // 100 mV either way is 82 codes in 0..+5 V.
        const std::int32_t code = noisy.ad(6, 0);
        // 100 mV is 81.9 codes in 0..5 V; the 83 leaves one code for the normal noise.
        EXPECT_NEAR(code, 2048, 83);
        spread.insert(code);
        // Read and thrown away, so that both boards have made the same readings before input 12 is
        // compared. The comparison then fails if the added noise takes values from the normal
        // noise's sequence.
        quiet.ad(6, 0);
        EXPECT_EQ(noisy.ad(12, 0), quiet.ad(12, 0));
    }
    // Normal noise alone would give three codes; more than 40 different ones show that the
    // readings really spread over the band.
    EXPECT_GT(spread.size(), 40u);
}

TEST(BoardModel, CounterThatLosesEdgesCountsFewerButMeasuresTheFrequency) {
    Bench bench(scenario("loseedges=10"));
    std::int32_t state = 0;
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
    bench.clock.time = 1s;
    // Of the 1000 edges in one second 10 in 100 are lost. The frequency measurement that follows
    // takes the next second and still gives 1000.
    EXPECT_EQ(bench.counter(state), 900);
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 1), 0);
    bench.clock.time = 2s;
    EXPECT_EQ(bench.counter(state), 1000);
    EXPECT_EQ(state, 0);
}

TEST(BoardModel, Register6ReadsBackWhatWasWritten) {
    Bench bench;
    ASSERT_EQ(bench.board.TQ560_OUT16(0, 6, 0x5555), 0);
    EXPECT_EQ(bench.board.TQ560_IN16(0, 6), 0x5555);
    EXPECT_EQ(bench.board.TQ560_IN8(0, 6), 0x55);
    ASSERT_EQ(bench.board.TQ560_OUT8(0, 6, 0xA5), 0);
    // An 8-bit write replaces the low byte and keeps the high one, so 0x5555 becomes 0x55A5.
    EXPECT_EQ(bench.board.TQ560_IN8(0, 6), 0xA5);
    EXPECT_EQ(bench.board.TQ560_IN16(0, 6), 0x55A5);
    ASSERT_EQ(bench.board.TQ560_OUT16(0, 6, 0xBE34), 0);
    EXPECT_EQ(bench.board.TQ560_IN8(0, 6), 0x34);
}

TEST(BoardModel, BoardInfoIsAShortTextNamingTheSimulatedBoard) {
    Bench bench;
    std::array<char, 80> text;
    text.fill('x');
    ASSERT_EQ(bench.board.TQ560_BoardInfo(0, text.data()), 0);
    // The terminator must lie within the 80 bytes. The x filling behind it then shows that the
    // board wrote the text and its terminator and did not pad the rest.
    const auto nul = std::find(text.begin(), text.end(), '\0');
    ASSERT_NE(nul, text.end());
    const std::string info(text.begin(), nul);
    EXPECT_NE(info.find("TQ560"), std::string::npos) << info;
    EXPECT_NE(info.find("simulated"), std::string::npos) << info;
    EXPECT_TRUE(std::all_of(nul + 1, text.end(), [](char c) { return c == 'x'; }));
}

TEST(BoardModel, CounterCountsRisingEdgesSinceItWasStarted) {
    struct Case {
        const char* scenario;
        std::chrono::microseconds start, read;
        std::int32_t count;
    };
    // Rising edges fall on whole periods, and a count covers those after the start up to and
    // including the moment of reading. From 200 us to 1500.2 ms at 1000 Hz these are the edges at
    // 1 to 1500 ms; at 2500 Hz, one each 400 us, those from 400 to 10000 us make 25.
    const Case cases[] = {
        {"", 200us, 1500200us, 1500},  // edges before the start do not count
        {"", 0us, 0us, 0},
        {"", 500us, 1000us, 1},   // an edge at the moment of reading counts
        {"", 1000us, 1999us, 0},  // one at the moment of starting does not
        {"freq=2500", 100us, 10100us, 25},
        {"nosignal", 0us, 5000000us, 0},
    };
    for (const Case& c : cases) {
        Bench bench(scenario(c.scenario));
        bench.clock.time = c.start;
        ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
        bench.clock.time = c.read;
        // Starts at a value the board does not give here, so that the 0 below proves it was
        // written.
        std::int32_t state = 7;
        EXPECT_EQ(bench.counter(state), c.count) << c.scenario << " " << c.start.count() << " us";
        EXPECT_EQ(state, 0);
    }
}

TEST(BoardModel, CounterRestartsAndReadsZeroBeforeItRuns) {
    Bench bench;
    std::int32_t state = 7;
    EXPECT_EQ(bench.counter(state), 0);
    EXPECT_EQ(state, 0);
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
    bench.clock.time = 40ms;
    EXPECT_EQ(bench.counter(state), 40);
    // Restarting at 40 ms drops the old count, and the edge at that very moment is not counted: by
    // 42 ms there are the ones at 41 and 42 ms.
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
    EXPECT_EQ(bench.counter(state), 0);
    bench.clock.time = 42ms;
    EXPECT_EQ(bench.counter(state), 2);
}

// The capacity itself still fits: 100 edges read as 100, the 101st turns the reading negative. It
// stays negative however long the source runs on, until a new start clears it.
TEST(BoardModel, CountBeyondCapacityReadsNegative) {
    Bench bench(scenario("overflow=100"));
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
    std::int32_t state = 7;
    bench.clock.time = 100ms;
    EXPECT_EQ(bench.counter(state), 100);
    bench.clock.time = 101ms;
    EXPECT_LT(bench.counter(state), 0);
    bench.clock.time = 5s;
    EXPECT_LT(bench.counter(state), 0);
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 0), 0);
    EXPECT_EQ(bench.counter(state), 0);
}

TEST(BoardModel, FrequencyGateRunsOneSecondThenGivesHertz) {
    struct Case {
        const char* scenario;
        std::int32_t hertz;  // negative: any negative reading
    };
    const Case cases[] = {
        {"", 1000},      {"freq=2500", 2500}, {"freq=1", 1},
        {"nosignal", 0}, {"freq=0", 0},       {"freq=1000,overflow=999", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Bench bench(scenario(c.scenario));
        // A gate of one second holds a whole number of periods at these frequencies, so the count
        // of edges is the same wherever it begins. The odd 7 ns keep the gate's ends away from the
        // edges.
        const auto start = 300us + 7ns;  // any phase of the source
        bench.clock.time = start;
        ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 1), 0);
        std::int32_t state = 0;
        bench.counter(state);
        EXPECT_NE(state, 0);
        // One microsecond before the gate closes the measurement must still be reported as
        // running.
        bench.clock.time = start + 999999us;
        bench.counter(state);
        EXPECT_NE(state, 0);
        bench.clock.time = start + 1s;
        const std::int32_t reading = bench.counter(state);
        EXPECT_EQ(state, 0);
        // With overflow=999 the 1000 edges of the gate exceed the capacity. The measurement still
        // ends with state 0, so an overflow shows in the sign of the reading and not in the state.
        if (c.hertz < 0) {
            EXPECT_LT(reading, 0);
        } else {
            EXPECT_EQ(reading, c.hertz);
        }
        // Six seconds on, the source has given many more edges; the reading must be the stored
        // result and not a running count.
        bench.clock.time = start + 7s;  // the result stays until the next start
        EXPECT_EQ(bench.counter(state), reading);
        EXPECT_EQ(state, 0);
    }
}

// The state never reaches 0, so a caller that waits for it has to bring a time limit of its own,
// as the self-test does with its "no result within 5 s".
TEST(BoardModel, HangingFrequencyMeasurementNeverEnds) {
    Bench bench(scenario("freqhang"));
    ASSERT_EQ(bench.board.TQ560_CNT_RUN(0, 1), 0);
    std::int32_t state = 0;
    for (auto at : {1s, 2s, 100s}) {
        bench.clock.time = at;
        bench.counter(state);
        EXPECT_NE(state, 0);
    }
}

TEST(BoardModel, NoBoardScenarioRefusesToOpen) {
    Bench bench(scenario("noboard"));
    EXPECT_EQ(bench.opened, -1);
    // The handle 0 a successful open would have given is refused as well.
    EXPECT_EQ(bench.ad(8, 2), -1);
}

// The untouched buffer matters as much as the -1, since a caller could otherwise take leftovers
// for readings. A single reading of grounded input 8 goes on working.
TEST(BoardModel, ScanFailScenarioFailsScansOnly) {
    Bench bench(scenario("scanfail"));
    std::array<std::int32_t, 16> codes;
    codes.fill(-5);
    EXPECT_EQ(bench.board.TQ560_AD_Scan(0, 0, 15, 2, 0, codes.data()), -1);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](std::int32_t c) { return c == -5; }));
    EXPECT_EQ(bench.ad(8, 2), 2048);
}

TEST(BoardModel, LatencyScenarioMakesEveryCallWait) {
    Bench bench(scenario("latency=20"));  // the open waited too
    std::int32_t state = 0;
    bench.board.TQ560_DI(0);
    bench.board.TQ560_AD(0, 99, 0, 0, 10);  // a rejected call travels all the same
    bench.counter(state);
    // Four calls of 20 ms each: the open, the digital read, the rejected reading and the counter.
    // Time slept and time reached agree because nothing else moved the clock.
    EXPECT_EQ(bench.clock.slept, 80ms);
    EXPECT_EQ(bench.clock.time, 80ms);
}

TEST(BoardModel, DeadBoardFailsEveryCallAfterItsLastAnswer) {
    Bench bench(scenario("dead=3"));
    ASSERT_EQ(bench.opened, 0);                           // call 1
    ASSERT_EQ(bench.board.TQ560_DO(0, 0x1234), 0);        // call 2
    // The mask removes input 15, where the frequency source is high at time 0.
    ASSERT_EQ(bench.board.TQ560_DI(0) & 0x7FFF, 0x1234);  // call 3, the last answer

    std::array<std::int32_t, 16> codes;
    codes.fill(-5);
    std::array<char, 80> text;
    text.fill('x');
    BoardModel& b = bench.board;
    // Wrapped in functions so that each call is made in the loop below, after the last answer. The
    // open comes last, to show that a dead board does not come back by being opened again.
    const std::vector<std::pair<const char*, std::function<std::int32_t()>>> calls{
        {"DO", [&] { return b.TQ560_DO(0, 1); }},
        {"DI", [&] { return b.TQ560_DI(0); }},
        {"AD", [&] { return b.TQ560_AD(0, 8, 2, 0, 10); }},
        {"AD_Scan", [&] { return b.TQ560_AD_Scan(0, 0, 15, 2, 0, codes.data()); }},
        {"BoardInfo", [&] { return b.TQ560_BoardInfo(0, text.data()); }},
        {"IN8", [&] { return b.TQ560_IN8(0, 6); }},
        {"OUT8", [&] { return b.TQ560_OUT8(0, 6, 1); }},
        {"IN16", [&] { return b.TQ560_IN16(0, 6); }},
        {"OUT16", [&] { return b.TQ560_OUT16(0, 6, 1); }},
        {"DA_Data", [&] { return b.TQ560_DA_Data(0, 0, 1); }},
        {"DA_Mode", [&] { return b.TQ560_DA_Mode(0, 1, 1); }},
        {"CNT_RUN", [&] { return b.TQ560_CNT_RUN(0, 0); }},
        {"CloseDevice", [&] { return b.TQ560_CloseDevice(0); }},
        {"OpenDevice", [&] { return b.TQ560_OpenDevice(0); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(call(), -1) << name;
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](std::int32_t c) { return c == -5; }));
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == 'x'; }));

    std::int32_t state = 1;
    EXPECT_EQ(bench.counter(state), -1);
    // The counter read is checked apart from the others because it writes even when it fails:
    // state becomes 0. A caller waiting for 0 therefore stops waiting, and has to look at the sign
    // of the reading.
    EXPECT_EQ(state, 0);
    EXPECT_EQ(b.TQ560_CNT_RD(0, nullptr), -1);
}

TEST(BoardModel, ClosedHandleIsRefusedAndReopeningFindsTheBoardAsItWas) {
    Bench bench;
    ASSERT_EQ(bench.board.TQ560_DO(0, 0x0F0F), 0);
    EXPECT_EQ(bench.board.TQ560_CloseDevice(0), 0);
    EXPECT_EQ(bench.board.TQ560_DI(0), -1);
    EXPECT_EQ(bench.board.TQ560_DO(0, 0), -1);
    EXPECT_EQ(bench.board.TQ560_CloseDevice(0), -1);
    EXPECT_EQ(bench.board.TQ560_CloseDevice(-1), -1);
    ASSERT_EQ(bench.board.TQ560_OpenDevice(0), 0);
    // The outputs kept 0x0F0F through closing and opening, and the write refused in between left
    // no trace. The top bit is the frequency source, high at time 0.
    EXPECT_EQ(bench.board.TQ560_DI(0), 0x8F0F);
}

TEST(BoardModel, BadArgumentsReturnMinusOneAndChangeNothing) {
    // Each call gets a guarded scan buffer and an 80-byte text buffer.
    using Call = std::function<std::int32_t(BoardModel&, std::int32_t*, char*)>;
    struct Case {
        const char* what;
        Call call;
    };
    // Most rows go just past the end of one argument's range and keep the others valid, so a -1
    // can be traced to that argument.
    const Case cases[] = {
        {"AD unknown handle", [](BoardModel& b, auto, auto) { return b.TQ560_AD(1, 0, 3, 0, 10); }},
        {"AD handle -1", [](BoardModel& b, auto, auto) { return b.TQ560_AD(-1, 0, 3, 0, 10); }},
        {"AD channel 16", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, 16, 3, 0, 10); }},
        {"AD channel -1", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, -1, 3, 0, 10); }},
        {"AD differential 8", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, 8, 3, 1, 10); }},
        {"AD range 4", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, 0, 4, 0, 10); }},
        {"AD range -1", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, 0, -1, 0, 10); }},
        {"AD mode 2", [](BoardModel& b, auto, auto) { return b.TQ560_AD(0, 0, 3, 2, 10); }},
        {"scan first after last",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, 5, 3, 3, 0, c); }},
        {"scan last 16",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, 0, 16, 3, 0, c); }},
        {"scan first -1",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, -1, 3, 3, 0, c); }},
        {"scan differential last 8",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, 0, 8, 3, 1, c); }},
        {"scan range 7",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, 0, 3, 7, 0, c); }},
        {"scan mode -1",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(0, 0, 3, 3, -1, c); }},
        {"scan unknown handle",
         [](BoardModel& b, std::int32_t* c, auto) { return b.TQ560_AD_Scan(3, 0, 3, 3, 0, c); }},
        {"scan null codes",
         [](BoardModel& b, auto, auto) { return b.TQ560_AD_Scan(0, 0, 15, 3, 0, nullptr); }},
        {"DA channel 2", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Data(0, 2, 100); }},
        {"DA channel -1", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Data(0, -1, 100); }},
        {"DA code 4096", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Data(0, 0, 4096); }},
        {"DA code -1", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Data(0, 1, -1); }},
        {"DA unknown handle", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Data(2, 0, 100); }},
        {"DA range 2 on 0", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Mode(0, 2, 0); }},
        {"DA range -1 on 1", [](BoardModel& b, auto, auto) { return b.TQ560_DA_Mode(0, 0, -1); }},
        {"DO word 0x10000", [](BoardModel& b, auto, auto) { return b.TQ560_DO(0, 0x10000); }},
        {"DO word -1", [](BoardModel& b, auto, auto) { return b.TQ560_DO(0, -1); }},
        {"DO unknown handle", [](BoardModel& b, auto, auto) { return b.TQ560_DO(5, 0); }},
        {"DI unknown handle", [](BoardModel& b, auto, auto) { return b.TQ560_DI(5); }},
        {"OUT8 register 5", [](BoardModel& b, auto, auto) { return b.TQ560_OUT8(0, 5, 1); }},
        {"OUT8 byte 256", [](BoardModel& b, auto, auto) { return b.TQ560_OUT8(0, 6, 256); }},
        {"OUT8 byte -1", [](BoardModel& b, auto, auto) { return b.TQ560_OUT8(0, 6, -1); }},
        {"OUT16 register 7", [](BoardModel& b, auto, auto) { return b.TQ560_OUT16(0, 7, 1); }},
        {"OUT16 word 65536", [](BoardModel& b, auto, auto) { return b.TQ560_OUT16(0, 6, 65536); }},
        {"IN8 register 0", [](BoardModel& b, auto, auto) { return b.TQ560_IN8(0, 0); }},
        {"IN16 register 255", [](BoardModel& b, auto, auto) { return b.TQ560_IN16(0, 255); }},
        {"CNT_RUN mode 2", [](BoardModel& b, auto, auto) { return b.TQ560_CNT_RUN(0, 2); }},
        {"CNT_RUN mode -1", [](BoardModel& b, auto, auto) { return b.TQ560_CNT_RUN(0, -1); }},
        {"CNT_RD null state", [](BoardModel& b, auto, auto) { return b.TQ560_CNT_RD(0, nullptr); }},
        {"BoardInfo null", [](BoardModel& b, auto, auto) { return b.TQ560_BoardInfo(0, nullptr); }},
        {"BoardInfo unknown handle",
         [](BoardModel& b, auto, char* t) { return b.TQ560_BoardInfo(1, t); }},
        {"open index 1", [](BoardModel& b, auto, auto) { return b.TQ560_OpenDevice(1); }},
        {"close handle -1", [](BoardModel& b, auto, auto) { return b.TQ560_CloseDevice(-1); }},
        {"close unknown handle", [](BoardModel& b, auto, auto) { return b.TQ560_CloseDevice(3); }},
    };

    // Everything a call could change, read back with exact readings on a
    // stopped clock.
    const auto snapshot = [](BoardModel& b) {
        // Index 4 of the result is the count and index 5 the state. Reading does not disturb the
        // board, or the two snapshots taken around the call would differ by themselves.
        std::int32_t state = 7;
        const std::int32_t count = b.TQ560_CNT_RD(0, &state);
        return std::vector<std::int32_t>{b.TQ560_AD(0, 0, 3, 0, 10),
                                         b.TQ560_AD(0, 1, 3, 0, 10),
                                         b.TQ560_DI(0),
                                         b.TQ560_IN16(0, 6),
                                         count,
                                         state};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each row, so that a call that did change something cannot affect the
        // rows after it.
        Bench bench;
        BoardModel& b = bench.board;
        // Gives outputs, digital lines, register 6 and counter a setting of their own before the
        // bad call, so that a reset to the starting values would show up.
        ASSERT_EQ(b.TQ560_DA_Mode(0, 1, 0), 0);
        ASSERT_EQ(b.TQ560_DA_Data(0, 0, 3000), 0);
        ASSERT_EQ(b.TQ560_DA_Data(0, 1, 1000), 0);
        ASSERT_EQ(b.TQ560_DO(0, 0x1234), 0);
        ASSERT_EQ(b.TQ560_OUT16(0, 6, 0xBEEF), 0);
        ASSERT_EQ(b.TQ560_CNT_RUN(0, 0), 0);
        bench.clock.time = 50ms;
        const std::vector<std::int32_t> before = snapshot(b);
        // Proves that the counter was running: 50 edges in 50 ms. A bad CNT_RUN that stopped or
        // restarted it would then change the second snapshot.
        ASSERT_EQ(before[4], 50);

        constexpr std::int32_t kGuard = -777;
        std::array<std::int32_t, 20> codes;
        codes.fill(kGuard);
        std::array<char, 80> text;
        text.fill('x');
        // Passing the third element leaves two guards in front and 18 places from there on, so
        // even a scan that wrongly ran to channel 16 would write 17 codes inside the array and be
        // found by the guards.
        EXPECT_EQ(c.call(b, &codes[2], text.data()), -1);
        EXPECT_TRUE(
            std::all_of(codes.begin(), codes.end(), [](std::int32_t v) { return v == kGuard; }));
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char v) { return v == 'x'; }));
        EXPECT_EQ(snapshot(b), before);
    }
}

}  // namespace
}  // namespace tq560::sim
