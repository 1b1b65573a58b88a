// Every code the board can return, through every conversion and format the
// programs show, against exact rational arithmetic.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "c_format.h"
#include "scaling.h"

namespace tq560 {
namespace {

// The value as the scaling functions mean it: (code - offset) * mul / den.
struct Formula {
    const char* name;
    double (*value)(std::int32_t code);
    std::int64_t offset;
    std::int64_t mul;
    std::int64_t den;
};

const Formula kFormulas[] = {
    {"code", [](std::int32_t c) { return static_cast<double>(c); }, 0, 1, 1},
    {"AD range 0", [](std::int32_t c) { return adCodeToMillivolts(c, 0); }, 0, 5000, 4095},
    {"AD range 1", [](std::int32_t c) { return adCodeToMillivolts(c, 1); }, 0, 10000, 4095},
    {"AD range 2", [](std::int32_t c) { return adCodeToMillivolts(c, 2); }, 2048, 5000, 2048},
    {"AD range 3", [](std::int32_t c) { return adCodeToMillivolts(c, 3); }, 2048, 10000, 2048},
    // The walk-through's V10 doubles the range-0 millivolts.
    {"AD range 0 x2", [](std::int32_t c) { return adCodeToMillivolts(c, 0) * 2; }, 0, 10000, 4095},
    {"DA range 0", [](std::int32_t c) { return daCodeToVolts(c, 0); }, 0, 10, 4095},
    {"DA range 1", [](std::int32_t c) { return daCodeToVolts(c, 1); }, 2048, 5, 2048},
};

struct FixedFormat {
    const char* format;
    int width;
    int precision;
};

const FixedFormat kFixedFormats[] = {
    {"%.0f", 0, 0}, {"%5.1f", 5, 1}, {"%6.1f", 6, 1}, {"%5.3f", 5, 3}};

std::string padLeft(std::string s, int width) {
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

// num/den (den > 0) with `precision` decimals, halves away from zero. A
// double from these formulas either is this rational exactly (den a power of
// two) or lies within an ulp of it while the rational stays at least 1/(2 den)
// of a last digit away from any half, so both round the same way.
std::string exactFixed(std::int64_t num, std::int64_t den, int precision) {
    std::int64_t scale = 1;
    for (int i = 0; i < precision; ++i) scale *= 10;
    const std::int64_t scaled = std::llabs(num) * scale;
    std::int64_t q = scaled / den;
    if (2 * (scaled % den) >= den) ++q;
    std::string digits = std::to_string(q / scale);
    if (precision > 0) {
        const std::string fraction = std::to_string(q % scale);
        digits += '.' + std::string(static_cast<std::size_t>(precision) - fraction.size(), '0') +
                  fraction;
    }
    return (num < 0 ? "-" : "") + digits;
}

void collect(std::string& failures, const std::string& got, const std::string& want,
             const char* what, const char* format, int code) {
    if (got == want || failures.size() > 2000) return;
    failures += std::string(what) + " code " + std::to_string(code) + " \"" + format +
                "\": got \"" + got + "\", want \"" + want + "\"\n";
}

TEST(CFormatCodes, EveryCodeThroughEveryFormulaAndFixedFormat) {
    std::string failures;
    for (const Formula& f : kFormulas) {
        for (const FixedFormat& fmt : kFixedFormats) {
            for (std::int32_t code = 0; code < 4096; ++code) {
                const std::string want =
                    padLeft(exactFixed((code - f.offset) * f.mul, f.den, fmt.precision), fmt.width);
                collect(failures, cformat(fmt.format, f.value(code)), want, f.name, fmt.format,
                        code);
            }
        }
    }
    EXPECT_EQ(failures, "");
}

struct IntegerFormat {
    const char* format;
    int base;
    bool upper;
    int minDigits;  // from a '0' flag with a width
    int width;
};

const IntegerFormat kIntegerFormats[] = {
    {"%d", 10, false, 0, 0},  {"%i", 10, false, 0, 0}, {"%ld", 10, false, 0, 0},
    {"%2d", 10, false, 0, 2}, {"%x", 16, false, 0, 0}, {"%02X", 16, true, 2, 0},
};

TEST(CFormatCodes, EveryCodeThroughEveryIntegerFormat) {
    std::string failures;
    for (const IntegerFormat& fmt : kIntegerFormats) {
        for (std::int32_t code = 0; code < 4096; ++code) {
            char buf[16];
            std::string want(buf, std::to_chars(buf, buf + sizeof buf, code, fmt.base).ptr);
            for (char& ch : want) {
                if (fmt.upper && ch >= 'a') ch = static_cast<char>(ch - 'a' + 'A');
            }
            if (static_cast<int>(want.size()) < fmt.minDigits) {
                want.insert(0, static_cast<std::size_t>(fmt.minDigits) - want.size(), '0');
            }
            collect(failures, cformat(fmt.format, code), padLeft(want, fmt.width), "integer",
                    fmt.format, code);
        }
    }
    EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace tq560
