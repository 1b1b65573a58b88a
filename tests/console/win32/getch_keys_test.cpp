#include "getch_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "console.h"

namespace tq560 {
namespace {

struct KeysCase {
    const char* name;
    std::vector<int> fromGetch;
    std::vector<int> keys;  // what the walk-through's key waits read, one each
    std::size_t getchCalls;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class GetchKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(GetchKeysTest, EachWaitReadsOneCode) {
    const KeysCase& c = GetParam();
    std::deque<int> script(c.fromGetch.begin(), c.fromGetch.end());
    std::size_t calls = 0;
    GetchKeys keys([&] {
        ++calls;
        if (script.empty()) {
            ADD_FAILURE() << "read past the script";
            return EOF;
        }
        const int code = script.front();
        script.pop_front();
        return code;
    });

    std::vector<int> read;
    for (std::size_t i = 0; i < c.keys.size(); ++i) read.push_back(keys.readKey());

    EXPECT_EQ(read, c.keys);
    EXPECT_EQ(calls, c.getchCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GetchKeysTest,
    ::testing::Values(
        KeysCase{"CharacterAndEsc", {'a', kEscKey}, {'a', kEscKey}, 2},
        // Up arrow, then F1: neither code is Esc, and the second is not lost.
        KeysCase{
            "ExtendedKeysAreTwoReads", {0xE0, 0x48, 0x00, 0x3B, 'q'}, {224, 72, 0, 59, 'q'}, 5},
        // A character of the console's code page above 127, such as é.
        KeysCase{"CodePageCharacter", {0xE9}, {0xE9}, 1},
        KeysCase{"FailedConsoleEndsForGood", {'x', EOF}, {'x', kEscKey, kEscKey, kEscKey}, 2}),
    [](const ::testing::TestParamInfo<KeysCase>& p) { return p.param.name; });

}  // namespace
}  // namespace tq560
