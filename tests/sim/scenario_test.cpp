/*
 * Checks parseScenario(), which turns a comma-separated text into a Scenario. Both tests walk a
 * table of rows in one loop: the first pairs a text with the whole Scenario it must give, the
 * second pairs a malformed text with the item that must be reported. Since whole Scenarios are
 * compared, an item that also changes a field it has no business with fails its row.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tq560::sim {
namespace {

using namespace std::chrono_literals;

// Starts from a default Scenario, so a row names only the fields its text changes. The parameter
// is a plain function pointer, so the lambdas in the table cannot capture anything.
Scenario with(void (*change)(Scenario&)) {
    Scenario s;
    change(s);
    return s;
}

TEST(Scenario, ParsesEachItemAndTheirCombinations) {
    struct Case {
        const char* text;
        Scenario expected;
    };
    // Beyond single items, the rows fix how items combine: spaces around an item and empty items
    // are ignored, and a later item overrides an earlier one, so "freq=50,nosignal" ends at 0 Hz.
    // The same holds for stuck0=3 followed by stuck1=3, where only the high bit stays set.
    const Case cases[] = {
        {"", Scenario{}},
        {"noboard", with([](Scenario& s) { s.noBoard = true; })},
        {" scanfail ", with([](Scenario& s) { s.scanFails = true; })},
        {"overflow=100", with([](Scenario& s) { s.counterCapacity = 100; })},
        {"overflow=0", with([](Scenario& s) { s.counterCapacity = 0; })},
        {"freq=2500", with([](Scenario& s) { s.frequencyHz = 2500; })},
        {"freq=10000000", with([](Scenario& s) { s.frequencyHz = 10000000; })},
        {"freq=0", with([](Scenario& s) { s.frequencyHz = 0; })},
        {"nosignal", with([](Scenario& s) { s.frequencyHz = 0; })},
        {"freqhang", with([](Scenario& s) { s.frequencyHangs = true; })},
        {"dead=3", with([](Scenario& s) { s.deadAfterCalls = 3; })},
        {"dead=0", with([](Scenario& s) { s.deadAfterCalls = 0; })},
        {"latency=20", with([](Scenario& s) { s.latency = 20ms; })},
        {"boardinfo=80", with([](Scenario& s) { s.boardInfoResult = 80; })},
        {"boardinfo=-1", with([](Scenario& s) { s.boardInfoResult = -1; })},
        {"boardinfo=-2147483648", with([](Scenario& s) { s.boardInfoResult = INT32_MIN; })},
        {"replay=/tmp/a b.txt, timing", with([](Scenario& s) {
             // The space inside the path is kept, while the one before "timing" is dropped.
             s.replayFile = "/tmp/a b.txt";
             s.replayTiming = true;
         })},
        {"noboard,freq=50, latency=5", with([](Scenario& s) {
             s.noBoard = true;
             s.frequencyHz = 50;
             s.latency = 5ms;
         })},
        {"freq=50,nosignal", with([](Scenario& s) { s.frequencyHz = 0; })},
        {"replay=r.txt,speed=10,byhand", with([](Scenario& s) {
             s.replayFile = "r.txt";
             s.replaySpeed = 10;
             s.replayByHand = true;
         })},
        {"speed=1000", with([](Scenario& s) { s.replaySpeed = 1000; })},
        {"scanfail,,", with([](Scenario& s) { s.scanFails = true; })},
        {"stuck0=3,stuck1=15", with([](Scenario& s) {
             // The number is a bit position: 3 gives the mask 0x0008 and 15 gives 0x8000.
             s.stuckLow = 1u << 3;
             s.stuckHigh = 1u << 15;
         })},
        {"stuck0=3,stuck1=3", with([](Scenario& s) { s.stuckHigh = 1u << 3; })},
        {"short=2:5", with([](Scenario& s) {
             // A short is stored in both directions, so either end leads to the other.
             s.shortedTo[2] = 5;
             s.shortedTo[5] = 2;
         })},
        {"short=2:5,short=5:7", with([](Scenario& s) {
             // The second short takes 5 away from 2, and shortedTo[2] must go back to its default
             // as well; otherwise 2 would still point at a partner that no longer points back.
             s.shortedTo[5] = 7;
             s.shortedTo[7] = 5;
         })},
        {"outgain=1:-2.5,outoffset=0:40", with([](Scenario& s) {
             // The index stands before the colon and the value after it, which may have a sign and
             // a fraction.
             s.outputGainPercent[1] = -2.5;
             s.outputOffsetMv[0] = 40;
         })},
        {"inoffset=15:-12.25,innoise=0:-30", with([](Scenario& s) {
             s.inputOffsetMv[15] = -12.25;
             // The sign of a noise value is dropped: -30 is stored as 30.
             s.inputNoiseMv[0] = 30;
         })},
        {"deadinput=1:2048,deadinput=1:7", with([](Scenario& s) { s.deadInputCode[1] = 7; })},
        {"loseedges=10", with([](Scenario& s) { s.loseEdgeEvery = 10; })},
    };
    for (const Case& c : cases) {
        const ScenarioParse parsed = parseScenario(c.text);
        EXPECT_EQ(parsed.badItem, "") << c.text;
        EXPECT_TRUE(parsed.scenario == c.expected) << c.text;
    }
}

TEST(Scenario, MalformedTextNamesTheBadItemAndGivesTheNormalBoard) {
    struct Case {
        const char* text;
        const char* badItem;
    };
    // Several rows sit one step outside a limit: freq=10000001 is refused while the test above
    // accepts 10000000, and overflow=2147483648 is one more than a signed 32-bit number holds. The
    // twenty nines do not fit 64 bits either, so the parser must notice overflow while reading
    // digits.
    const Case cases[] = {
        {"freq=", "freq="},
        {"freq=abc", "freq=abc"},
        {"freq=-5", "freq=-5"},
        {"freq=+5", "freq=+5"},
        {"freq=1.5", "freq=1.5"},
        {"freq=10000001", "freq=10000001"},
        {"overflow", "overflow"},
        {"overflow=2147483648", "overflow=2147483648"},
        {"overflow=99999999999999999999", "overflow=99999999999999999999"},
        {"dead=x", "dead=x"},
        {"latency=60001", "latency=60001"},
        {"replay=", "replay="},
        {"boardinfo=", "boardinfo="},
        {"boardinfo=-", "boardinfo=-"},
        {"boardinfo=+1", "boardinfo=+1"},
        {"boardinfo=--1", "boardinfo=--1"},
        {"boardinfo=2147483648", "boardinfo=2147483648"},
        {"boardinfo=-2147483649", "boardinfo=-2147483649"},
        {"latency=5ms", "latency=5ms"},
        {"speed=0", "speed=0"},
        {"speed=1001", "speed=1001"},
        {"speed=2.5", "speed=2.5"},
        {"bogus", "bogus"},
        {"noboard=1", "noboard=1"},
        {"FREQ=10", "FREQ=10"},
        {"scanfail, freq=12q ,noboard", "freq=12q"},
        {"stuck0=16", "stuck0=16"},
        {"stuck1=", "stuck1="},
        {"short=3:3", "short=3:3"},
        {"short=3", "short=3"},
        {"short=3:16", "short=3:16"},
        {"outgain=2:1", "outgain=2:1"},
        {"outgain=0:", "outgain=0:"},
        {"outgain=0:1e3", "outgain=0:1e3"},
        {"outoffset=0:1.2.3", "outoffset=0:1.2.3"},
        {"inoffset=16:1", "inoffset=16:1"},
        {"innoise=0", "innoise=0"},
        {"deadinput=0:4096", "deadinput=0:4096"},
        {"loseedges=1", "loseedges=1"},
    };
    for (const Case& c : cases) {
        const ScenarioParse parsed = parseScenario(c.text);
        // The reported item comes without its surrounding spaces: " freq=12q " is named as
        // "freq=12q".
        EXPECT_EQ(parsed.badItem, c.badItem) << c.text;
        // One bad item discards the good ones too: "scanfail" before "freq=12q" must leave no mark
        // on the result.
        EXPECT_TRUE(parsed.scenario == Scenario{}) << c.text;
    }
}

}  // namespace
}  // namespace tq560::sim
