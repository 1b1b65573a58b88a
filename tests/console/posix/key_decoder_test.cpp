/*
 * Feeds scripted terminal bytes to KeyDecoder and checks which keys come out. Each case pairs a
 * byte script with the expected keys; ScriptedBytes plays the script, turning pauses into timeouts
 * and its end into the end of input. Many scripts close with an ordinary 'x', which shows that the
 * sequence before it was consumed completely and took nothing more.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console.h"

namespace tq560 {
namespace {

// A pause longer than the sequence gap, written into a byte script.
constexpr int kPause = -100;

// Bytes as a terminal would deliver them; a pause makes a timed wait run
// out, and after the last byte the input has ended.
class ScriptedBytes : public ByteSource {
public:
    explicit ScriptedBytes(std::vector<int> script) : script_(script.begin(), script.end()) {}

    int next(std::optional<std::chrono::milliseconds> wait) override {
        while (!script_.empty() && script_.front() == kPause) {
            // A pause is used up by one timed wait, so the next call delivers the byte behind it.
            if (wait) {
                script_.pop_front();
                return kTimedOut;
            }
            script_.pop_front();  // an untimed wait sits the pause out
        }
        // The script stays empty, so each further call gives the same answer, as the repeated
        // reads at the end of the test need.
        if (script_.empty()) return kEnded;
        const int b = script_.front();
        script_.pop_front();
        return b;
    }

private:
    std::deque<int> script_;
};

struct DecodeCase {
    const char* name;
    std::vector<int> bytes;
    std::vector<int> keys;
};

// GoogleTest calls this to show a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> bytesOf(const std::string& text) {
    // Read as unsigned char so that bytes above 0x7F stay positive: "\xc3" becomes 0xC3, where a
    // signed char would give -61 and could be mistaken for a special value.
    return std::vector<int>(reinterpret_cast<const unsigned char*>(text.data()),
                            reinterpret_cast<const unsigned char*>(text.data()) + text.size());
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr int E = kEscKey;
constexpr int X = kExtendedKey;

class KeyDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, OneKeyPerPress) {
    const DecodeCase& c = GetParam();
    ScriptedBytes source(c.bytes);
    KeyDecoder decoder(source);
    std::vector<int> keys;
    // Reads exactly as many keys as expected. A surplus key is not lost: it would come up in place
    // of the Esc checked below.
    for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(decoder.readKey());
    EXPECT_EQ(keys, c.keys);
    // Once input has ended, every wait answers Esc.
    EXPECT_EQ(decoder.readKey(), E);
    EXPECT_EQ(decoder.readKey(), E);
}

// In the Arrow case the bytes ESC [ A x give two keys, one extended key for the first three and
// then 'x'. The pause in EscAlone lets the wait after Esc run out, while KeyTypedRightAfterEsc has
// no pause and must still give two keys.
INSTANTIATE_TEST_SUITE_P(
    Terminal, KeyDecoderTest,
    ::testing::Values(
        DecodeCase{"PlainKeys", bytesOf("a1\n"), {'a', '1', '\n'}},
        DecodeCase{"EscAlone", bytesOf("\x1b") + std::vector<int>{kPause} + bytesOf("x"), {E, 'x'}},
        DecodeCase{"EscAtTheEndOfInput", bytesOf("\x1b"), {E}},
        DecodeCase{"KeyTypedRightAfterEsc", bytesOf("\x1bk"), {E, 'k'}},
        DecodeCase{"EscTwice", bytesOf("\x1b\x1b"), {E, E}},
        DecodeCase{"Arrow", bytesOf("\x1b[Ax"), {X, 'x'}},
        DecodeCase{"ApplicationModeArrow", bytesOf("\x1bOAx"), {X, 'x'}},
        DecodeCase{"FunctionKeyWithParameters", bytesOf("\x1b[15~x"), {X, 'x'}},
        DecodeCase{"ModifiedArrow", bytesOf("\x1b[1;5Cx"), {X, 'x'}},
        DecodeCase{"LinuxConsoleF1", bytesOf("\x1b[[Ax"), {X, 'x'}},
        DecodeCase{"EscThenArrow", bytesOf("\x1b\x1b[A\x1b"), {E, X, E}},
        DecodeCase{"SequenceCutShort",
                   bytesOf("\x1b[") + std::vector<int>{kPause} + bytesOf("x"),
                   {X, 'x'}},
        DecodeCase{"SequenceBrokenByEsc", bytesOf("\x1b[1\x1b[B"), {X, X}},
        DecodeCase{"SequenceAtTheEndOfInput", bytesOf("\x1b[1"), {X}},
        DecodeCase{"TwoByteCharacter", bytesOf("\xc3\xa9x"), {0xC3, 'x'}},
        DecodeCase{"ThreeByteCharacter", bytesOf("\xe2\x82\xacx"), {0xE2, 'x'}},
        DecodeCase{"CharacterCutShort", bytesOf("\xe2\x82x"), {0xE2, 'x'}}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return p.param.name; });

}  // namespace
}  // namespace tq560
