#include "c_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "scaling.h"

namespace tq560 {
namespace {

struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.format << "\" -> \"" << c.expected << '"';
}

class CFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(CFormatTest, RendersLikePrintfWithHalvesAwayFromZero) {
    const Case& c = GetParam();
    EXPECT_EQ(cformatArgs(c.format, {c.arg}), c.expected) << c.format;
}

// Values are written as exact binary fractions where a tie is meant, and as
// near-ties that are not exact where the rounding must follow the binary value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFormatTest,
    ::testing::Values(
        // Exact halves, both signs, at 0, 1 and 3 decimals: glibc rounds these to even.
        Case{"%6.1f", 156.25, " 156.3"}, Case{"%6.1f", -156.25, "-156.3"},
        Case{"%.0f", 312.5, "313"}, Case{"%.0f", -312.5, "-313"}, Case{"%.0f", 0.5, "1"},
        Case{"%.0f", 2.5, "3"}, Case{"%.0f", -0.5, "-1"}, Case{"%5.3f", 1.0625, "1.063"},
        Case{"%5.3f", -1.0625, "-1.063"},
        // Not exact ties in binary: the stored value decides.
        Case{"%.2f", 2.675, "2.67"}, Case{"%.1f", 0.15, "0.1"}, Case{"%.1f", 0.35, "0.3"},
        // Width pads on the left and never cuts.
        Case{"%6.1f", 10000.0, "10000.0"}, Case{"%5.1f", 0.0, "  0.0"},
        Case{"%6.1f", 0.0, "   0.0"}, Case{"%5.1f", 5000.0, "5000.0"},
        Case{"%6.1fmV", -5000.0, "-5000.0mV"}, Case{"%-6.1f|", 1.0, "1.0   |"},
        Case{"%06.1f", -1.5, "-001.5"},
        Case{"%6.1f", std::numeric_limits<double>::infinity(), "   inf"},
        // Halves that carry into a new digit, and a half far below the point
        // (2^-20 has 20 decimals).
        Case{"%.0f", 9.5, "10"}, Case{"%.0f", -999.5, "-1000"}, Case{"%05.0f", -9.5, "-0010"},
        Case{"%.19f", 0x1p-20, "0.0000009536743164063"}, Case{"%.1f", -0.25, "-0.3"},
        // Zero keeps its sign, as does a negative value shown as zero.
        Case{"%.1f", -0.0, "-0.0"}, Case{"%.0f", -0.25, "-0"},
        // Not numbers: the sign of a NaN shows, upper case with F, no zero padding.
        Case{"%f", -std::numeric_limits<double>::quiet_NaN(), "-nan"},
        Case{"%5F", std::numeric_limits<double>::quiet_NaN(), "  NAN"},
        Case{"%-5F|", -std::numeric_limits<double>::infinity(), "-INF |"},
        Case{"%05f", std::numeric_limits<double>::infinity(), "  inf"},
        // Integers.
        Case{"%d", std::int64_t{-1}, "-1"}, Case{"%i", std::int64_t{15}, "15"},
        Case{"%ld", std::int64_t{-1}, "-1"}, Case{"%dHz", std::int64_t{1000}, "1000Hz"},
        Case{"%2d", std::int64_t{3}, " 3"}, Case{"%2d", std::int64_t{15}, "15"},
        Case{"%2d", std::int64_t{100}, "100"}, Case{"%.0f", std::int64_t{4095}, "4095"},
        Case{"%lld", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        Case{"%d", std::int64_t{0x1'0000'0005}, "5"},
        // A precision is a minimum digit count and turns the '0' flag off;
        // zero at precision 0 is no digits at all.
        Case{"%.3d", std::int64_t{5}, "005"}, Case{"%.3d", std::int64_t{-5}, "-005"},
        Case{"%06.3d", std::int64_t{-5}, "  -005"}, Case{"%-6.3d|", std::int64_t{5}, "005   |"},
        Case{"%06d", std::int64_t{-5}, "-00005"}, Case{"%.0d", std::int64_t{0}, ""},
        Case{"%5.0x|", std::int64_t{0}, "     |"}, Case{"%.d", std::int64_t{1}, "1"},
        // Length modifiers: h is short, hh is char, l and ll are 64 bits.
        Case{"%hd", std::int64_t{70000}, "4464"}, Case{"%hhd", std::int64_t{200}, "-56"},
        Case{"%hu", std::int64_t{-1}, "65535"}, Case{"%hx", std::int64_t{0x12345}, "2345"},
        Case{"%hhX", std::int64_t{-1}, "FF"}, Case{"%lx", std::int64_t{-1}, "ffffffffffffffff"},
        Case{"%lu", std::int64_t{-1}, "18446744073709551615"},
        // Hexadecimal: lower case without leading zeros, and the demo's upper case.
        Case{"%x", std::int64_t{0xAA55}, "aa55"}, Case{"0x%x", std::int64_t{0}, "0x0"},
        Case{"0x%x", std::int64_t{0xFFFF}, "0xffff"}, Case{"%x", std::int64_t{-1}, "ffffffff"},
        Case{"%x", std::int64_t{0xA}, "a"}, Case{"DI=%02XH", std::int64_t{5}, "DI=05H"},
        Case{"DI=%02XH", std::int64_t{0}, "DI=00H"},
        Case{"DI=%02XH", std::int64_t{0x123}, "DI=123H"},
        Case{"DI=%02XH", std::int64_t{0xAA55}, "DI=AA55H"},
        // Text and literals.
        Case{"info:%s\n", std::string_view("TQ560"), "info:TQ560\n"},
        Case{"%-6.3s|", std::string_view("TQ560"), "TQ5   |"},
        Case{"%06s", std::string_view("TQ"), "    TQ"}, Case{"%3c|", std::int64_t{'A'}, "  A|"},
        Case{"%-3c|", std::int64_t{'A'}, "A  |"}, Case{"%c", std::int64_t{'A' + 256}, "A"},
        // Unknown conversions stay as written.
        Case{"%5q", std::int64_t{0}, "%5q"}, Case{"100%%", std::int64_t{0}, "100%"}));

TEST(CFormat, LongFieldsAreWrittenInFull) {
    // The largest double, every digit exact.
    EXPECT_EQ(cformat("%.0f", std::numeric_limits<double>::max()),
              "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
              "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
              "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
              "274797826204144723168738177180919299881250404026184124858368");
    EXPECT_EQ(cformat("%f", 1e60),
              "999999999999999949387135297074018866963645011013410073083904.000000");
    // 0.1 has 55 exact decimals; beyond them come zeros.
    EXPECT_EQ(cformat("%.120f", 0.1),
              "0.1000000000000000055511151231257827021181583404541015625" + std::string(65, '0'));
    const std::string wide = cformat("%5000d|%-5000.4000d|", 7, -7);
    ASSERT_EQ(wide.size(), 10002u);
    EXPECT_EQ(wide.substr(4995, 7), "    7|-");
    EXPECT_EQ(wide.substr(5002, 4002), std::string(3999, '0') + "7  ");
}

// Fields past a mebibyte, and numbers past INT_MAX (where printf fails),
// print as written; the argument is used up all the same.
TEST(CFormat, OverlongFieldsPrintAsWritten) {
    EXPECT_EQ(cformat("%2147483648d|%d", 1, 2), "%2147483648d|2");
    EXPECT_EQ(cformat("%99999999999999999999x|%d", 1, 2), "%99999999999999999999x|2");
    EXPECT_EQ(cformat("%2147483647d|%s", 1, "x"), "%2147483647d|x");
    EXPECT_EQ(cformat("%.2000000f|%.1f", 1.0, 2.0), "%.2000000f|2.0");
    EXPECT_EQ(cformat("%-02000000c|", 'a'), "%-02000000c|");
    EXPECT_EQ(cformat("%1048576d|", 1).size(), 1048577u);
    // A precision only cuts a text, and %% takes no argument.
    EXPECT_EQ(cformat("%.2147483647s|%3000000%|%d", "abc", 4), "abc|%|4");
    std::string out;
    appendFixed(out, 1.0, 3, 2000000, true, true);
    EXPECT_EQ(out, "%-02000000.3f");
    out.clear();
    appendFixed(out, -2.5, 0, 4, false, true);
    EXPECT_EQ(out, "-003");
}

TEST(CFormat, SeveralArgumentsAndMissingOnes) {
    EXPECT_EQ(cformat("ch:%2d   AD data=%d    V5:%5.1f(mV)", 3, 2048, 2500.6105),
              "ch: 3   AD data=2048    V5:2500.6(mV)");
    EXPECT_EQ(cformat("%d %s|%5.1f"), "0 |  0.0");
}

struct ScaledCase {
    bool input;  // analog input in millivolts, else analog output in volts
    std::int32_t code;
    std::int32_t range;
    const char* format;
    const char* expected;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << (c.input ? "AD " : "DA ") << c.code << " range " << c.range << " -> \"" << c.expected
        << '"';
}

class ScaledTextTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledTextTest, ShowsTheBoardsVoltages) {
    const ScaledCase& c = GetParam();
    const double v = c.input ? adCodeToMillivolts(c.code, c.range) : daCodeToVolts(c.code, c.range);
    EXPECT_EQ(cformat(c.format, v), c.expected) << c.code << " in range " << c.range;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledTextTest,
    ::testing::Values(
        ScaledCase{true, 4095, 0, "%6.1fmV", "5000.0mV"},
        ScaledCase{true, 4095, 1, "%6.1fmV", "10000.0mV"},
        ScaledCase{true, 4095, 2, "%6.1fmV", "4997.6mV"},
        ScaledCase{true, 4095, 3, "%6.1fmV", "9995.1mV"},
        ScaledCase{true, 0, 2, "%6.1fmV", "-5000.0mV"},
        ScaledCase{true, 0, 3, "%6.1fmV", "-10000.0mV"},
        ScaledCase{true, 2048, 2, "%6.1fmV", "   0.0mV"},
        ScaledCase{true, 2048, 3, "%6.1fmV", "   0.0mV"},
        ScaledCase{true, 2048, 0, "%6.1fmV", "2500.6mV"},
        ScaledCase{true, 2112, 2, "%6.1f", " 156.3"}, ScaledCase{true, 1984, 2, "%6.1f", "-156.3"},
        ScaledCase{true, 1728, 2, "%6.1f", "-781.3"}, ScaledCase{true, 2176, 2, "%.0f", "313"},
        ScaledCase{true, 1920, 2, "%.0f", "-313"}, ScaledCase{true, 2047, 2, "%.0f", "-2"},
        ScaledCase{true, 2049, 2, "%.0f", "2"}, ScaledCase{true, 0, 2, "%.0f", "-5000"},
        ScaledCase{true, 4095, 2, "%.0f", "4998"}, ScaledCase{false, 4095, 0, "%5.3fV", "10.000V"},
        ScaledCase{false, 4095, 1, "%5.3fV", "4.998V"}, ScaledCase{false, 0, 0, "%5.3fV", "0.000V"},
        ScaledCase{false, 0, 1, "%5.3fV", "-5.000V"},
        ScaledCase{false, 2048, 1, "%5.3fV", "0.000V"},
        ScaledCase{false, 2047, 0, "%5.3fV", "4.999V"}, ScaledCase{false, 1, 0, "%5.3fV", "0.002V"},
        ScaledCase{false, 2047, 1, "%5.3fV", "-0.002V"}));

TEST(Scaling, KeepsItsOrderOfOperationsAndSurvivesAnyCode) {
    // Multiplying before dividing: code 1 in range 0 is 5000/4095, not 1/4095*5000.
    EXPECT_EQ(adCodeToMillivolts(1, 0), 5000.0 / 4095.0);
    EXPECT_EQ(adCodeToMillivolts(2112, 2), 156.25);
    EXPECT_TRUE(std::isfinite(adCodeToMillivolts(std::numeric_limits<std::int32_t>::min(), 2)));
    EXPECT_TRUE(std::isfinite(daCodeToVolts(std::numeric_limits<std::int32_t>::min(), 1)));
}

}  // namespace
}  // namespace tq560
