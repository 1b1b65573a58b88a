/*
 * Runs the console walk-through from start to end against a fake board and a scripted keyboard,
 * then checks the printed text and the order of key waits, tones and board calls. The device's
 * onCall hook puts board calls into the console's event list, and a counter read also moves a
 * hand-driven clock, so the five-second limit is tested without waiting. A test sets up board and
 * keys first, then calls run(), then looks at the output, the events and the call counts.
 */
#include "walkthrough.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "c_format.h"
#include "fake_device.h"

namespace tq560 {
namespace {

using test::FakeDevice;
using namespace std::chrono_literals;

// Binary mode keeps line ends as they are stored. A missing fixture fails the test without
// stopping it, and the text comes back empty.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TQ_CONSOLE_FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Keys come from a script; every key wait, tone and device call goes into one
// event list, each with the screen line that was showing at that moment.
class ScriptedConsole : public Console {
public:
    std::string output;
    std::deque<int> keys;
    std::vector<std::string> events;

    void print(std::string_view text) override { output += text; }
    // The wait is noted before the script is checked, so a surplus wait shows in the event list
    // too. It is answered with Esc because another key would repeat the scan and ask again without
    // end.
    int readKey() override {
        note("key");
        if (keys.empty()) {
            ADD_FAILURE() << "a key wait with no key left in the script";
            return kEscKey;
        }
        const int key = keys.front();
        keys.pop_front();
        return key;
    }
    void tone(int frequencyHz, int milliseconds) override {
        note(cformat("tone(%d,%d)", frequencyHz, milliseconds));
    }

    // An event reads like "tone(1000,300) []" when the output ends in a newline. Before the first
    // newline rfind gives npos, npos + 1 wraps to 0, and the whole output counts as the line.
    void note(const std::string& event) {
        std::string line = output.substr(output.rfind('\n') + 1);
        for (std::size_t at = line.find('\a'); at != std::string::npos; at = line.find('\a')) {
            line.replace(at, 1, "\\a");
        }
        events.push_back(event + " [" + line + "]");
    }
};

class WalkthroughTest : public ::testing::Test {
protected:
    WalkthroughTest() {
        device.onCall = [this](const std::string& call) {
            if (call.starts_with("TQ560_CNT_RD")) now += counterReadTakes;
            console.note(call);
        };
    }

    int run() {
        Walkthrough walkthrough(device, console, [this] { return now; });
        return walkthrough.run();
    }

    // Keys for every wait after the scan stage: ten output levels, the last key.
    void scriptKeysAfterScan() {
        // Twelve keys: x for the extra wait after Esc, ten digits for the output levels, q for the
        // last wait. They are appended, so the scan keys have to be assigned to console.keys
        // before this call.
        for (int key : {'x', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'q'}) {
            console.keys.push_back(key);
        }
    }

    // A missing marker comes back as a text that names it, so the caller's comparison fails with
    // the reason in its message.
    std::string between(const std::string& from, const std::string& to) const {
        const std::size_t start = console.output.find(from);
        if (start == std::string::npos) return "<" + from + " not found>";
        const std::size_t end = console.output.find(to, start + from.size());
        if (end == std::string::npos) return "<" + to + " not found>";
        return console.output.substr(start + from.size(), end - start - from.size());
    }

    FakeDevice device;
    ScriptedConsole console;
    // Counter reads alone move this clock. With counterReadTakes at its default of 0 time stands
    // still, and the frequency limit cannot be reached.
    std::chrono::steady_clock::time_point now{};
    std::chrono::milliseconds counterReadTakes{0};
};

constexpr const char* kEscPrompt = "\nESC to Next Testing Iterm\n";
constexpr const char* kFrequencyPrompt =
    "start Freq  waiting 1S  (please input a 0-5V wave  to DI15).....";
constexpr const char* kSeparator =
    "\n--------------------------------------------------------------------\n";
constexpr const char* kLastLine = "DA ch1 (+/-5V)......0V.....5V......-5V\n";

TEST_F(WalkthroughTest, FullRunMatchesTheTranscriptAndTheCallList) {
    device.boardInfo = "TQ560 rev B, 2 DA, 16 AD";
    device.in8Value = 0x55;
    device.in16Value = 0x5555;
    device.diWord = 0x000A;
    // Range ends, exact halves, V10 of a rounded-up V5 (code 3) and codes no
    // 12-bit board gives.
    device.scanCodes = {0,    4095, 2112, 2048, 1984, 1728, 1,  4094,
                        3071, 1000, 2049, 2047, 3,    409,  -1, 65535};
    // Later passes get a ramp, 0 for channel 0 up to 3840 for channel 15, so reprinting the first
    // pass would not match the fixture.
    device.scanHook = [this](std::int32_t* codes, std::int32_t count) {
        if (device.count("TQ560_AD_Scan") == 0) return;  // first pass as scripted
        for (std::int32_t k = 0; k < count; ++k) codes[k] = 256 * k;
    };
    // Pairs of value and state. A state other than 0 means still measuring, so the first three
    // keep the polling going and 1000 is the result.
    device.counterReads = {{37, 0x1a}, {0, 0x1a}, {0, 0x1a}, {1000, 0}};
    console.keys = {'a', kEscKey};
    scriptKeysAfterScan();

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(console.output, readFixture("full_run.out"));
    EXPECT_EQ(console.events, lines(readFixture("full_run.events")));
    EXPECT_TRUE(console.keys.empty());
}

TEST_F(WalkthroughTest, NoBoardShowsOneLineSoundsTheToneAndWaitsForOneKey) {
    device.openResult = -1;
    console.keys = {'q'};

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(console.output, "Open Device Tq560........error open USB Deivce\n");
    EXPECT_EQ(console.events, (std::vector<std::string>{
                                  "TQ560_OpenDevice(0) [Open Device Tq560........]",
                                  "tone(1000,300) []",
                                  "key []",
                              }));
    EXPECT_TRUE(console.keys.empty());
}

// Three passes, since x repeats the scan and Esc ends it. The first fails with nothing read yet
// and shows zeros, the second delivers 2048, and the third fails and shows 2048 again: the buffer
// is kept between passes and a failed scan leaves it alone.
TEST_F(WalkthroughTest, FailedScanPrintsTheErrorAndWhatTheBufferHolds) {
    device.scanResults = {-1, 0, -1};
    device.scanCodes.fill(2048);
    console.keys = {'x', 'x', kEscKey};
    scriptKeysAfterScan();

    run();

    std::string zeros;
    std::string good;
    for (int channel = 0; channel < 16; ++channel) {
        zeros += cformat("ch:%2d", channel) +
                 "   AD data=0    V5:  0.0(mV)   V10:   0.0(mV)    VB5:-5000.0\n";
        // Code 2048 gives 2048 * 5000 / 4095 = 2500.6 for V5 and 5001.2 for V10. VB5 is measured
        // from the middle code, so it is 0.0 here and -5000.0 for code 0.
        good += cformat("ch:%2d", channel) +
                "   AD data=2048    V5:2500.6(mV)   V10:5001.2(mV)    VB5:   0.0\n";
    }
    const std::string error = "error..................\n\a";
    const std::string expected = "stop AD......................\n" + error + zeros + kEscPrompt +
                                 good + kEscPrompt + error + good + kEscPrompt + "\nTesting DIO";
    EXPECT_NE(console.output.find(expected), std::string::npos) << console.output;
    EXPECT_EQ(device.count("TQ560_AD_Scan"), 3u);
}

// The text ends at the first NUL or after 80 bytes, whichever comes first: the third case offers
// 70 + 16 = 86 bytes and shows 80. The first case passes its length because a string made from the
// bare literal would stop at the NUL.
TEST_F(WalkthroughTest, BoardTextStopsAtItsNulAndNeverPassesEightyBytes) {
    struct Case {
        const char* name;
        std::string board;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"NUL inside", std::string("TQ560\0stale bytes", 17), "TQ560"},
        {"79 characters and the NUL", std::string(79, 'b'), std::string(79, 'b')},
        {"no NUL in 80 bytes", std::string(70, 'c') + "0123456789ABCDEF",
         std::string(70, 'c') + "0123456789"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice board;
        board.boardInfo = c.board;
        ScriptedConsole screen;
        screen.keys = {'a', kEscKey};
        for (int i = 0; i < 12; ++i) screen.keys.push_back('k');
        // This clock stands still, so the frequency stage can end only on a reading with state 0,
        // not on the time limit.
        Walkthrough walkthrough(board, screen,
                                [] { return std::chrono::steady_clock::time_point{}; });
        walkthrough.run();
        EXPECT_NE(
            screen.output.find("\nTq560's Board Design Infomation:" + c.shown + "\n8 bit IO in:"),
            std::string::npos)
            << screen.output.substr(0, 200);
    }
}

struct FrequencyCase {
    const char* name;
    std::deque<FakeDevice::CounterRead> reads;
    FakeDevice::CounterRead afterwards;
    std::string shown;  // from after the prompt up to the separator
    std::size_t counterReads;
    std::chrono::milliseconds readTakes = 100ms;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that is already a ::testing::Test;
// TestWithParam would bring in a second Test base.
class FrequencyTest : public WalkthroughTest,
                      public ::testing::WithParamInterface<FrequencyCase> {};

// The first reading is printed with its state but is not taken as the result, even when its state
// is 0: with 99 and then 55, the frequency is 55. Reading goes on until a later state is 0 or the
// time is up.
TEST_P(FrequencyTest, ShowsTheLastReadingOrGivesUpAfterFiveSeconds) {
    const FrequencyCase& c = GetParam();
    device.counterReads = c.reads;
    device.counterDefault = c.afterwards;
    counterReadTakes = c.readTakes;
    console.keys = {kEscKey};
    scriptKeysAfterScan();

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(between(kFrequencyPrompt, kSeparator), c.shown);
    EXPECT_EQ(device.count("TQ560_CNT_RD"), c.counterReads);
    // The output stage follows whatever the measurement gave.
    EXPECT_TRUE(console.output.ends_with(kLastLine));
}

std::deque<FakeDevice::CounterRead> running(int reads) {
    return std::deque<FakeDevice::CounterRead>(static_cast<std::size_t>(reads), {0, 1});
}

std::deque<FakeDevice::CounterRead> runningThen(int reads, FakeDevice::CounterRead last) {
    auto r = running(reads);
    r.push_back(last);
    return r;
}

// A final 0 is expected as an overflow, a final negative number as a frequency. The limit counts
// as reached at exactly 5 s: 50 reads of 100 ms time out, while 714 reads of 7 ms make 4.998 s and
// need one more.
INSTANTIATE_TEST_SUITE_P(
    Readings, FrequencyTest,
    ::testing::Values(FrequencyCase{"Hertz",
                                    {{12, 1}, {0, 1}, {4711, 0}},
                                    {0, 0},
                                    "data:12....timer state:1........Frequency=4711(Hz)\n",
                                    3},
                      FrequencyCase{"ZeroIsOverflow",
                                    {{12, 1}, {0, 0}},
                                    {0, 0},
                                    "data:12....timer state:1........counter over flow!\a\n",
                                    2},
                      FrequencyCase{"NegativeIsShown",
                                    {{0, 1}, {-1, 0}},
                                    {0, 0},
                                    "data:0....timer state:1........Frequency=-1(Hz)\n",
                                    2},
                      FrequencyCase{"ReadsAgainAfterAFinalFirstReading",
                                    {{99, 0}, {55, 0}},
                                    {0, 0},
                                    "data:99....timer state:0........Frequency=55(Hz)\n",
                                    2},
                      // Reads at 0.1 s steps after the start: the 49th, at 4.9 s, is final.
                      FrequencyCase{"EndsJustBeforeTheLimit",
                                    runningThen(48, {1234, 0}),
                                    {0, 1},
                                    "data:0....timer state:1........Frequency=1234(Hz)\n",
                                    49},
                      FrequencyCase{"NeverEnds",
                                    {},
                                    {0, 1},
                                    "data:0....timer state:1........Frequency measure timeout!\a\n",
                                    50},
                      // The limit is time, not a number of reads: 715 reads of 7 ms reach 5.005 s.
                      FrequencyCase{"NeverEndsWithFastReads",
                                    {},
                                    {0, 1},
                                    "data:0....timer state:1........Frequency measure timeout!\a\n",
                                    715,
                                    7ms}),
    [](const ::testing::TestParamInfo<FrequencyCase>& p) { return p.param.name; });

}  // namespace
}  // namespace tq560
