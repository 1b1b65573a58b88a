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
#pragma once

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

    bool operator==(const Scenario&) const = default;
};

// What the parser accepts, for the message about a bad value.
inline constexpr std::string_view kScenarioSyntax =
    "noboard, scanfail, overflow=N (0..2147483647), freq=HZ (0..10000000), nosignal, "
    "freqhang, dead=N (0..2147483647), latency=MS (0..60000), boardinfo=N (-2147483648.."
    "2147483647), replay=FILE, timing, byhand, speed=N (1..1000), separated by commas";

struct ScenarioParse {
    Scenario scenario;
    // Empty when the text was sound; otherwise the first bad item, and the
    // scenario is the normal board.
    std::string badItem;
};

ScenarioParse parseScenario(std::string_view text);

}  // namespace tq560::sim
