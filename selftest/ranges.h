// The board's ranges as the self-test needs them: spans, names, the ideal
// code of a voltage and the code that sets one.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tq560::selftest {

struct Span {
    double lo;
    double hi;
    const char* name;
};

// AdRange 0..3 and DaRange 0..1.
inline constexpr std::array<Span, 4> kInputRanges{
    {{0, 5, "0..+5 V"}, {0, 10, "0..+10 V"}, {-5, 5, "-5..+5 V"}, {-10, 10, "-10..+10 V"}}};
inline constexpr std::array<Span, 2> kOutputRanges{{{0, 10, "0..+10 V"}, {-5, 5, "-5..+5 V"}}};

inline bool bipolar(int adRange) { return adRange >= 2; }

// The code an ideal board reads for `volts`, unrounded.
inline double idealCode(double volts, int adRange) {
    const Span& s = kInputRanges[static_cast<std::size_t>(adRange)];
    return bipolar(adRange) ? volts * 2048.0 / s.hi + 2048.0 : volts * 4095.0 / s.hi;
}

inline double zeroCode(int adRange) { return bipolar(adRange) ? 2048.0 : 0.0; }

// Millivolts of one code step.
inline double lsbMillivolts(int adRange) {
    const Span& s = kInputRanges[static_cast<std::size_t>(adRange)];
    return bipolar(adRange) ? s.hi * 1000.0 / 2048.0 : s.hi * 1000.0 / 4095.0;
}

// The output code nearest `volts` in DaRange `daRange`.
inline std::int32_t outputCode(double volts, int daRange) {
    const double code = daRange == 1 ? volts * 2048.0 / 5.0 + 2048.0 : volts * 4095.0 / 10.0;
    return static_cast<std::int32_t>(std::clamp(std::lround(code), 0L, 4095L));
}

}  // namespace tq560::selftest
