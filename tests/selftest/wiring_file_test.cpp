/*
 * Feeds TOML texts to parseWiring and checks either the Wiring it fills in or the error it gives
 * instead. The texts are parsed from memory under a made-up file name, which the errors must
 * repeat; one last test goes through readWiringFile with a path that does not exist. A result is
 * tested for holding a wiring before that wiring is looked at.
 */
#include "wiring_file.h"

#include <gtest/gtest.h>

namespace tq560::selftest {
namespace {

// The README's example.
constexpr const char* kExample =
    R"(# A bench harness: two digital lines crossed, one analog pair, a reference.
[digital]
loops = [[0, 1], [1, 0], [2, 2]]   # [output, input]

[[analog]]
output = 1
input = 4            # single-ended input 4
differential = 4     # and differential channel 4 (input 12 grounded)

[[known]]
input = 6
volts = 2.5
tolerance_mv = 5

[counter]
frequency = 2000     # Hz on digital input 15; 0 or left out: nothing wired

[limits]
offset_lsb = 4
noise_lsb = 1
)";

TEST(WiringFile, ReadsEverySectionAndKeepsTheDefaultsOfTheRest) {
    const WiringRead read = parseWiring(kExample, "bench.toml");
    // Has to be fatal, because the next line dereferences the wiring. The parser's own error is
    // printed if there is none.
    ASSERT_TRUE(read.wiring) << read.error;
    const Wiring& w = *read.wiring;
    ASSERT_EQ(w.digital.size(), 3u);
    EXPECT_EQ(w.digital[0].output, 0);
    EXPECT_EQ(w.digital[0].input, 1);
    EXPECT_EQ(w.digital[2].input, 2);
    ASSERT_EQ(w.analog.size(), 1u);
    EXPECT_EQ(w.analog[0].output, 1);
    EXPECT_EQ(w.analog[0].singleEnded, 4);
    EXPECT_EQ(w.analog[0].differential, 4);
    ASSERT_EQ(w.known.size(), 1u);
    EXPECT_EQ(w.known[0].input, 6);
    EXPECT_DOUBLE_EQ(w.known[0].volts, 2.5);
    EXPECT_DOUBLE_EQ(w.known[0].toleranceMv, 5);
    EXPECT_EQ(w.frequencyHz, 2000);
    EXPECT_DOUBLE_EQ(w.limits.offsetLsb, 4);
    EXPECT_DOUBLE_EQ(w.limits.noiseLsb, 1);
    // Compared with a default Limits rather than a number, so that changing the default does not
    // break the test.
    EXPECT_DOUBLE_EQ(w.limits.gainPercent, Limits{}.gainPercent);
}

// The text names a limit and no wiring, so the lists must be empty and the frequency 0 rather than
// filled with the loopback cable's values.
TEST(WiringFile, WhatTheFileDoesNotNameIsNotWired) {
    const WiringRead read = parseWiring("[limits]\ngain_percent = 0.5\n", "empty.toml");
    ASSERT_TRUE(read.wiring) << read.error;
    EXPECT_TRUE(read.wiring->digital.empty());
    EXPECT_TRUE(read.wiring->analog.empty());
    EXPECT_TRUE(read.wiring->known.empty());
    EXPECT_EQ(read.wiring->frequencyHz, 0);
}

TEST(WiringFile, AnErrorNamesTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[digital]\nloops = [[0, 1],\n  [2, 16]]\n",
         "w.toml:3: \"input line\" is 16; it must be 0 to 15"},
        {"[digital]\nloops = [[0, 1], [0, 2]]\n", "w.toml:2: digital output 0 is looped twice"},
        {"[digital]\nloops = [[0, 1, 2]]\n", "w.toml:2: each loop must be [output, input]"},
        {"\n[[analog]]\noutput = 2\ninput = 0\n", "w.toml:3: \"output\" is 2; it must be 0 to 1"},
        {"[[analog]]\ninput = 0\n", "w.toml:1: an [[analog]] pair needs its \"output\""},
        {"[[analog]]\noutput = 0\n", "w.toml:1: an [[analog]] pair needs an \"input\""},
        {"[[analog]]\noutput = 0\ninptu = 3\n", "w.toml:3: unknown key \"inptu\" in [[analog]]"},
        {"[[known]]\ninput = 3\nvolts = \"2.5\"\n", "w.toml:3: \"volts\" must be a number"},
        {"[[known]]\ninput = 3\nvolts = 12\n", "w.toml:3: \"volts\" must be -10 to 10"},
        {"[counter]\nfrequency = 1.5\n", "w.toml:2: \"frequency\" must be a whole number"},
        {"[limits]\n\n\nnoise = 1\n", "w.toml:4: unknown key \"noise\" in [limits]"},
        {"[wires]\n", "w.toml:1: unknown key \"wires\""},
        {"[digital]\nloops = [[0, 1]\n", "w.toml:2: "},  // toml++'s own words
        {"a = 1\na = 2\n", "w.toml:2: "},
    };
    for (const Case& c : cases) {
        const WiringRead read = parseWiring(c.text, "w.toml");
        EXPECT_FALSE(read.wiring) << c.text;
        // rfind from position 0 asks whether the error starts with the expected text. The rows
        // that end after the line number can thus leave the rest of the wording to toml++.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text << "\ngave: " << read.error;
    }
}

// Nothing was parsed, so the error has the path but no line number.
TEST(WiringFile, AMissingFileIsNamed) {
    const WiringRead read = readWiringFile("/nonexistent/wiring.toml");
    EXPECT_FALSE(read.wiring);
    EXPECT_EQ(read.error, "/nonexistent/wiring.toml: cannot be read");
}

}  // namespace
}  // namespace tq560::selftest
