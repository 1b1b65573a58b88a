// What can go wrong with the simulated board, chosen by the user so that every
// failure of a real board can be seen without one.
//
// Text form: a comma-separated list of items, blanks around items ignored,
// a later item overriding an earlier one; empty means the normal board.
//   noboard       TQ560_OpenDevice returns -1
//   scanfail      every TQ560_AD_Scan returns -1
//   overflow=N    counter capacity N: a count or frequency beyond N reads -1
//   freq=HZ       frequency source of HZ hertz (0 = no signal)
//   nosignal      same as freq=0
//   freqhang      a frequency measurement never ends (state stays 1)
//   dead=N        after N calls every call fails, as an unplugged board does
//   latency=MS    every call takes MS milliseconds
//   boardinfo=N   TQ560_BoardInfo returns N (-2147483648..2147483647), its
//                 text still written, as makers' libraries return 1, -1 or
//                 the text's length
//   replay=FILE   every call answered from the recording FILE where it can be
//   timing        with replay=: each answered call takes as long as recorded
//   byhand        with replay=: the recording's steps are not played; the
//                 user drives the program
//   speed=N       with replay=: the steps are played N times as fast (1..1000)
//
// Faults, for what a self-test must catch. Each names its line or channel,
// and several may be given; a later one for the same line or channel
// overrides an earlier one.
//   stuck0=LINE         digital input LINE (0..15) always reads 0
//   stuck1=LINE         digital input LINE always reads 1
//   short=A:B           digital lines A and B shorted: both inputs read the
//                       AND of both outputs (the output driving low wins)
//   outgain=CH:PERCENT  analog output CH (0, 1) off its gain by PERCENT
//   outoffset=CH:MV     analog output CH off by MV millivolts
//   inoffset=IN:MV      analog input IN (0..15) reads MV millivolts high
//   innoise=IN:MV       analog input IN carries noise of up to MV mV
//   deadinput=IN:CODE   analog input IN reads CODE whatever its voltage, also
//                       in the differential channel it belongs to
//   loseedges=N         the counter (mode 0) misses one edge in every N (2..)
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tq560::sim {

inline constexpr std::int64_t kDefaultCounterCapacity = 2147483647;
inline constexpr std::int64_t kDefaultFrequencyHz = 1000;
inline constexpr std::int64_t kMaxFrequencyHz = 10000000;
inline constexpr std::int64_t kMaxLatencyMs = 60000;
inline constexpr std::int64_t kMaxReplaySpeed = 1000;

struct Scenario {
    bool noBoard = false;
    bool scanFails = false;
    std::int64_t counterCapacity = kDefaultCounterCapacity;
    std::int64_t frequencyHz = kDefaultFrequencyHz;
    bool frequencyHangs = false;
    std::optional<std::int64_t> deadAfterCalls;
    std::chrono::milliseconds latency{0};
    std::int32_t boardInfoResult = 0;
    std::string replayFile;
    bool replayTiming = false;
    bool replayByHand = false;
    std::int64_t replaySpeed = 1;

    // Faults.
    std::uint32_t stuckLow = 0;  // digital input bits that always read 0
    std::uint32_t stuckHigh = 0;
    // Per digital line: the line it is shorted to, or -1.
    std::array<std::int32_t, 16> shortedTo = noShorts();
    std::array<double, 2> outputGainPercent{};
    std::array<double, 2> outputOffsetMv{};
    std::array<double, 16> inputOffsetMv{};
    std::array<double, 16> inputNoiseMv{};
    // Per analog input: the one code it reads, or -1.
    std::array<std::int32_t, 16> deadInputCode = noDeadInputs();
    std::int64_t loseEdgeEvery = 0;  // 0: no edge lost

    static constexpr std::array<std::int32_t, 16> noShorts() {
        std::array<std::int32_t, 16> a{};
        a.fill(-1);
        return a;
    }
    static constexpr std::array<std::int32_t, 16> noDeadInputs() { return noShorts(); }

    bool operator==(const Scenario&) const = default;
};

// What the parser accepts, for the message about a bad value.
inline constexpr std::string_view kScenarioSyntax =
    "noboard, scanfail, overflow=N (0..2147483647), freq=HZ (0..10000000), nosignal, "
    "freqhang, dead=N (0..2147483647), latency=MS (0..60000), boardinfo=N (-2147483648.."
    "2147483647), replay=FILE, timing, byhand, speed=N (1..1000), stuck0=LINE, stuck1=LINE "
    "(0..15), short=A:B, "
    "outgain=CH:PERCENT, outoffset=CH:MV (CH 0..1), inoffset=IN:MV, innoise=IN:MV, "
    "deadinput=IN:CODE (IN 0..15, CODE 0..4095), loseedges=N (2..2147483647), separated by "
    "commas";

struct ScenarioParse {
    Scenario scenario;
    // Empty when the text was sound; otherwise the first bad item, and the
    // scenario is the normal board.
    std::string badItem;
};

ScenarioParse parseScenario(std::string_view text);

}  // namespace tq560::sim
