// Random formats and values against glibc's snprintf: equal byte for byte,
// except that an exact half rounds away from zero where glibc rounds to even.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "c_format.h"

namespace tq560 {
namespace {

static_assert(sizeof(long) == 8, "%l is 64 bits in the formatter and must be in the reference");

using Rng = std::mt19937_64;

// Formats in up to two passes. snprintf returns the full length even when the output was cut, so
// the first call either fits the stack buffer or gives the size for the second. The text is built
// from that length rather than from the terminator, which keeps the zero byte that %c prints for
// the value 0.
template <class... Args>
std::string reference(const std::string& format, Args... args) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format.c_str(), args...);
    // Strictly less, because the terminator needs a byte too: a result of exactly 512 characters
    // has lost its last one and takes the second path.
    if (static_cast<std::size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<std::size_t>(n));
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), format.c_str(), args...);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Mostly small fields, now and then a long one.
int fieldNumber(Rng& rng, int longest) {
    // Nine in ten fields are at most 25, 8% reach 400 and 2% go up to `longest`, which must be at
    // least 401 to form a valid range.
    const int k = pick(rng, 0, 99);
    if (k < 90) return pick(rng, 0, 25);
    if (k < 98) return pick(rng, 26, 400);
    return pick(rng, 401, longest);
}

std::int64_t randomInteger(Rng& rng) {
    // Values at and just past the limits of 8, 16, 32 and 64 bits, where narrowing by a length
    // modifier shows: 0x1'0000'0000 comes out as 0 through a plain %d, and -0x1'0000'0001 as -1.
    static const std::int64_t kEdges[] = {0,
                                          1,
                                          -1,
                                          127,
                                          -128,
                                          255,
                                          32767,
                                          -32768,
                                          65535,
                                          INT32_MAX,
                                          INT32_MIN,
                                          UINT32_MAX,
                                          INT64_MAX,
                                          INT64_MIN,
                                          0x1'0000'0000,
                                          -0x1'0000'0001};
    switch (pick(rng, 0, 3)) {
        case 0:
            return static_cast<std::int64_t>(rng());
        case 1:
            return static_cast<std::int32_t>(rng());
        case 2:
            return pick(rng, -70000, 70000);
        default:
            return kEdges[pick(rng, 0, std::size(kEdges) - 1)];
    }
}

// `precision` is the number of decimals that will be printed; it only steers the exact-half case.
// Raw bit patterns and the special values return directly with the sign they have, while the other
// cases get a random sign at the end.
double randomDouble(Rng& rng, int precision) {
    static const double kSpecial[] = {0.0,
                                      -0.0,
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      -std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min(),
                                      1e60,
                                      1e308,
                                      0.5,
                                      2.675};
    double v = 0;
    switch (pick(rng, 0, 5)) {
        case 0: {  // any finite double, subnormals and 1e308 included
            do {
                v = std::bit_cast<double>(rng());
            } while (!std::isfinite(v));
            return v;
        }
        case 1:  // the everyday range
            // The shift leaves 53 bits, as many as a double's significand holds, so the conversion
            // is exact before scaling.
            v = std::ldexp(static_cast<double>(rng() >> 11), pick(rng, -90, 20));
            break;
        case 2:  // an exact half at the shown precision
            // An odd number over 2^(precision+1) has exactly precision+1 decimals, the last one a
            // 5: at precision 1, 5/4 is 1.25. The |1 keeps the numerator odd; an even one could
            // reduce to a shorter fraction. At precisions of 1074 and up the lowest bit falls
            // below the smallest subnormal and is rounded off, so the caller still checks with
            // isExactHalf.
            v = std::ldexp(static_cast<double>((rng() >> 24) | 1), -(precision + 1));
            break;
        case 3:  // decimal-looking values, near halves that are not exact
            v = static_cast<double>(pick(rng, 0, 9999999)) / std::pow(10.0, pick(rng, 0, 8));
            break;
        case 4:  // a board code scaled to millivolts or volts
            v = static_cast<double>(pick(rng, 0, 4095) - 2048) * (pick(rng, 0, 1) ? 5000.0 : 10.0) /
                (pick(rng, 0, 1) ? 2048.0 : 4095.0);
            break;
        default:
            return kSpecial[pick(rng, 0, std::size(kSpecial) - 1)];
    }
    return pick(rng, 0, 1) ? -v : v;
}

// glibc prints the exact expansion when asked for enough decimals.
bool isExactHalf(double v, int precision) {
    // The lowest bit of a double is worth at least 2^-1074, so no finite value has more than 1074
    // decimals and at this precision nothing is left to round.
    if (!std::isfinite(v) || precision >= 1074) return false;
    // A cheap first test: a half must end in 5 one decimal further on. That 5 may itself come from
    // rounding, as with 2.675 at precision 2, whose stored value is slightly lower, so the full
    // expansion decides below.
    const std::string longer = reference("%.*f", precision + 1, std::fabs(v));
    if (longer.back() != '5') return false;
    const std::string exact = reference("%.1100f", std::fabs(v));
    const std::size_t point = exact.find('.');
    // The offset skips the point, the shown decimals and the 5; only zeros may follow.
    return exact.find_first_not_of('0', point + static_cast<std::size_t>(precision) + 2) ==
           std::string::npos;
}

TEST(CFormatAgainstGlibc, RandomFormatsAndValues) {
    // A fixed seed repeats the same sequence on each run. Adding, removing or reordering a pick
    // changes the cases that come after it.
    Rng rng(20261216);
    const char kConversions[] = "diuxXfFsc";
    const char* const kIntegerLengths[] = {"", "h", "hh", "l", "ll"};
    int halves = 0;
    std::string failures;
    for (int n = 0; n < 100000 && failures.size() < 4000; ++n) {
        // pick includes both ends, and sizeof counts the terminator, hence minus 2 for the last
        // index.
        const char conversion = kConversions[pick(rng, 0, sizeof kConversions - 2)];
        const bool isInteger = std::string_view("diuxX").find(conversion) != std::string_view::npos;
        const bool isFloat = conversion == 'f' || conversion == 'F';
        std::string directive = "%";
        // Flags may repeat or appear together, so '-' overriding '0' is covered as well.
        for (int flags = pick(rng, 0, 3); flags > 0; --flags)
            directive += pick(rng, 0, 1) ? '-' : '0';
        if (pick(rng, 0, 2) != 0) directive += std::to_string(fieldNumber(rng, 5000));
        int precision = -1;
        if (conversion != 'c' && pick(rng, 0, 2) != 0) {
            // The limit for floats lies just above 1074, so some fields run past the last exact
            // decimal into zeros.
            precision = fieldNumber(rng, isFloat ? 1100 : 5000);
            directive +=
                pick(rng, 0, 9) == 0 && precision == 0 ? "." : "." + std::to_string(precision);
        }
        std::string length;
        if (isInteger) length = kIntegerLengths[pick(rng, 0, 4)];
        if (isFloat && pick(rng, 0, 3) == 0) length = "l";
        const std::string format =
            "<" + directive + length + conversion + (pick(rng, 0, 9) ? "" : "%%") + ">";
        // The reference receives a long long, so a lone l becomes ll to match the argument's type.
        // The substr carries over what follows the conversion letter: ">" or "%%>".
        const std::string reference_format =
            "<" + directive + (isInteger && length == "l" ? "ll" : length) + conversion +
            format.substr(1 + directive.size() + length.size() + 1);

        std::string got;
        std::string want;
        if (isInteger) {
            const std::int64_t v = randomInteger(rng);
            // The formatter gets the full 64-bit value whatever the length modifier and has to
            // narrow it itself, while the reference arguments below are cast to the type that
            // printf reads.
            got = cformat(format, v);
            const bool wide = !length.empty() && length[0] == 'l';
            if (wide) {
                want = reference(reference_format, static_cast<long long>(v));
            } else if (conversion == 'd' || conversion == 'i') {
                want = reference(reference_format, static_cast<int>(v));
            } else {
                want = reference(reference_format, static_cast<unsigned>(v));
            }
        } else if (isFloat) {
            // Without a precision printf shows six decimals; the generator and the half check both
            // need the number really used.
            const int shown = precision < 0 ? 6 : precision;
            const double v = randomDouble(rng, shown);
            got = cformat(format, v);
            if (isExactHalf(v, shown)) {
                // glibc follows the rounding mode: at a half, rounding towards
                // the infinity of the value's sign is rounding away from zero.
                ++halves;
                // Set only for exact halves, since a directed mode would also move values that are
                // merely inexact. `got` is already computed, and the mode must be back to nearest
                // before the next pass generates and formats its values.
                std::fesetround(v < 0 ? FE_DOWNWARD : FE_UPWARD);
                want = reference(reference_format, v);
                std::fesetround(FE_TONEAREST);
            } else {
                want = reference(reference_format, v);
            }
        } else if (conversion == 's') {
            // Zero to 30 letters, so a precision may cut the text or exceed it, and the text may
            // be empty.
            std::string text(static_cast<std::size_t>(pick(rng, 0, 30)), ' ');
            for (char& ch : text) ch = static_cast<char>(pick(rng, 'a', 'z'));
            got = cformat(format, text);
            want = reference(reference_format, text.c_str());
        } else {
            const int v = pick(rng, 0, 255);
            got = cformat(format, v);
            want = reference(reference_format, v);
        }
        if (got != want) {
            // Fields can be thousands of characters long, so each side is cut to 200 in the
            // report; a difference further on shows only as two equal excerpts.
            failures += "\"" + format + "\": got \"" + got.substr(0, 200) + "\", want \"" +
                        want.substr(0, 200) + "\"\n";
        }
    }
    EXPECT_EQ(failures, "");
    // The half-way path must have been taken for the comparison to mean much.
    EXPECT_GT(halves, 1000);
}

}  // namespace
}  // namespace tq560
