/*
 * Recorded calls are decoded into readings, whose voltage texts are compared digit for digit with
 * the panel's formatting and whose CSV rows are compared as a whole. The decoder carries state
 * from line to line: an output's voltage depends on the range an earlier call set, and a counter
 * reading's mode on an earlier run call. Entries must therefore go through one decoder in file
 * order, and a new session header clears that state.
 */
#include "readings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "c_format.h"
#include "csv_export.h"
#include "scaling.h"

namespace tq560::recording {
namespace {

// One decoder serves the whole text, so that a range set on one line still holds on the next. The
// loop ends both at the end of the text and at a line that does not parse, which is why the error
// is checked afterwards.
std::vector<Reading> decoded(const std::string& text) {
    std::istringstream in(text);
    RecordingReader reader(in);
    ReadingDecoder decoder;
    std::vector<Reading> all;
    std::vector<Reading> some;
    for (Entry entry; reader.next(entry);) {
        decoder.decode(entry, some);
        all.insert(all.end(), some.begin(), some.end());
    }
    EXPECT_FALSE(reader.error()) << reader.error()->message;
    return all;
}

// "1.2345" volts as millivolts, "1234.5": the point three places on.
std::string asMillivolts(std::string volts) {
    // Needs a point with at least three digits after it. "-0.1563" loses its point to become
    // "-01563", then gets it back three places on as "-0156.3".
    const std::size_t point = volts.find('.');
    volts.erase(point, 1);
    volts.insert(point + 3, 1, '.');
    const std::size_t digits = volts[0] == '-' ? 1 : 0;
    // Drops leading zeros after any sign, but keeps the one just before the point: "-0156.3"
    // becomes "-156.3", and "0000.0" stops at "0.0".
    while (volts.size() > digits + 1 && volts[digits] == '0' && volts[digits + 1] != '.') {
        volts.erase(digits, 1);
    }
    return volts;
}

// Cuts the unit off by its length without looking at it, so the text must end with that unit. The
// leading blanks come from the field width in the format.
std::string trimmed(std::string text, const std::string& unit) {
    text.erase(text.size() - unit.size());
    return text.substr(text.find_first_not_of(' '));
}

// Among them codes whose millivolts lie halfway between two shown values
// (2112 and 1984 in range 2: +156.25 and -156.25 mV).
TEST(Readings, AnalogInputVoltsAreThePanelsMillivoltsDigitForDigit) {
    for (int range = 0; range <= 3; ++range) {
        for (int code :
             {0, 1, 2, 409, 1024, 1984, 2047, 2048, 2049, 2112, 3072, 3686, 4094, 4095}) {
            const auto readings =
                decoded("1.000000000 t1 0.000000100 TQ560_AD(0,3," + std::to_string(range) +
                        ",0,10) = " + std::to_string(code) + "\n");
            // An assertion that stops the test here, because readings[0] is used below.
            ASSERT_EQ(readings.size(), 1u);
            // As ORMUX fills its list (panel/analog_input.cpp).
            const std::string panel =
                trimmed(cformat("%6.1fmV", adCodeToMillivolts(code, range)), "mV");
            const std::string volts = voltsText(readings[0]);
            // Halves must round away from zero in both texts: code 2112 in range 2 is 64 steps
            // above the middle, 156.25 mV, which the CSV test below expects as 0.1563 V.
            EXPECT_EQ(asMillivolts(volts), panel) << "code " << code << " range " << range;
            // The point and four decimals make five characters.
            EXPECT_EQ(volts.size() - volts.find('.'), 5u) << volts;
        }
    }
}

TEST(Readings, AnalogOutputVoltsAreThePanelsUnderTheRangeInForce) {
    for (int range = 0; range <= 1; ++range) {
        for (int code : {0, 1, 1024, 2047, 2048, 2049, 4095}) {
            // The range goes into the place for output 0, the output the second line writes to.
            // The mode call itself gives no reading, so one is expected from the two lines.
            const auto readings =
                decoded("1.000000000 t1 0.000000100 TQ560_DA_Mode(0," + std::to_string(range) +
                        ",0) = 0\n"
                        "2.000000000 t1 0.000000100 TQ560_DA_Data(0,0," +
                        std::to_string(code) + ") = 0\n");
            ASSERT_EQ(readings.size(), 1u);
            // As ORMUX shows an output's voltage (panel/analog_output.cpp).
            EXPECT_EQ(voltsText(readings[0]),
                      trimmed(cformat("%5.3fV", daCodeToVolts(code, range)), "V"))
                << "code " << code << " range " << range;
        }
    }
}

// Every kind of reading, what each row leaves empty, the output ranges and
// counter mode each session starts without, and repeats as rows.
TEST(Readings, TheCsvHasOneRowPerReading) {
    // The first output write comes before any DA_Mode, so its range and volts stay empty.
    // DA_Mode(0,0,1) then gives output 1 range 1, where code 1024 is -2.500 V. After the second
    // header both the range and the counter mode are unknown again, though the same calls are
    // made.
    const std::string recording =
        "tq560-recording 1 board \"bench\"\n"
        "1.000000000 t1 0.000000100 TQ560_DA_Data(0,0,4095) = 0\n"
        "1.100000000 t1 0.000000100 TQ560_DA_Mode(0,0,1) = 0\n"
        "1.200000000 t1 0.000000100 TQ560_DA_Data(0,1,1024) = 0\n"
        "1.300000000 t1 0.000000100 TQ560_AD_Scan(0,2,4,2,1,[2112,1984,4095]) = 0\n"
        "1.400000000 t1 0.000000100 TQ560_AD_Scan(0,14,15,3,0,*) = -1\n"
        "1.500000000 t1 0.000000100 TQ560_AD(0,7,0,0,10) = 4095\n"
        "(the line above repeated 2 more times)\n"
        "1.600000000 t1 0.000000100 TQ560_AD(0,7,0,0,10) = -1\n"
        "1.700000000 t1 0.000000100 TQ560_DO(0,43981) = 0\n"
        "1.800000000 t2 0.000000100 TQ560_DI(0) = 4660\n"
        "1.900000000 t1 0.000000100 TQ560_CNT_RD(0,state=0) = 17\n"
        "2.000000000 t1 0.000000100 TQ560_CNT_RUN(0,1) = 0\n"
        "2.100000000 t1 0.000000100 TQ560_CNT_RD(0,state=1) = 3\n"
        "2.200000000 t1 0.000000100 TQ560_CNT_RD(0,state=0) = -1\n"
        "2.300000000 t1 started TQ560_DI(0)\n"
        "tq560-recording 1\n"
        "3.000000000 t1 0.000000100 TQ560_DA_Data(0,1,1024) = 0\n"
        "3.100000000 t1 0.000000100 TQ560_CNT_RD(0,state=0) = 5\n";
    std::istringstream in(recording);
    std::ostringstream out;
    EXPECT_FALSE(writeReadingsCsv(in, out));
    // A scan gives a row for each channel from first to last, even when it failed and has no
    // codes. Repeats become rows with the time of the line they repeat. A failed AD leaves its
    // code empty, while a failed CNT_RD keeps -1 there. DA_Mode, CNT_RUN and the call that never
    // returned give no row.
    EXPECT_EQ(out.str(),
              "time,function,channel,code,range,mode,volts,result,state,step\n"
              "1.000000000,TQ560_DA_Data,0,4095,,,,0,,\n"
              "1.200000000,TQ560_DA_Data,1,1024,1,,-2.500,0,,\n"
              "1.300000000,TQ560_AD_Scan,2,2112,2,1,0.1563,0,,\n"
              "1.300000000,TQ560_AD_Scan,3,1984,2,1,-0.1563,0,,\n"
              "1.300000000,TQ560_AD_Scan,4,4095,2,1,4.9976,0,,\n"
              "1.400000000,TQ560_AD_Scan,14,,3,0,,-1,,\n"
              "1.400000000,TQ560_AD_Scan,15,,3,0,,-1,,\n"
              "1.500000000,TQ560_AD,7,4095,0,0,5.0000,4095,,\n"
              "1.500000000,TQ560_AD,7,4095,0,0,5.0000,4095,,\n"
              "1.500000000,TQ560_AD,7,4095,0,0,5.0000,4095,,\n"
              "1.600000000,TQ560_AD,7,,0,0,,-1,,\n"
              "1.700000000,TQ560_DO,,43981,,,,0,,\n"
              "1.800000000,TQ560_DI,,4660,,,,4660,,\n"
              "1.900000000,TQ560_CNT_RD,,17,,,,17,0,\n"
              "2.100000000,TQ560_CNT_RD,,3,,1,,3,1,\n"
              "2.200000000,TQ560_CNT_RD,,-1,,1,,-1,0,\n"
              "3.000000000,TQ560_DA_Data,1,1024,,,,0,,\n"
              "3.100000000,TQ560_CNT_RD,,5,,,,5,0,\n");
}

// The CSV is written as the lines are read, so the header and the rows before the bad line are
// already out when the error comes back. A caller that wants a whole file or none has to discard
// that output itself.
TEST(Readings, ALineThatDoesNotParseEndsTheCsvWithItsError) {
    std::istringstream in(
        "1.000000000 t1 0.000000100 TQ560_DI(0) = 1\n"
        "1.100000000 t1 0.000000100 TQ560_NOPE(0) = 1\n");
    std::ostringstream out;
    const auto error = writeReadingsCsv(in, out);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->lineNumber, 2);
    EXPECT_EQ(out.str(),
              "time,function,channel,code,range,mode,volts,result,state,step\n"
              "1.000000000,TQ560_DI,,1,,,,1,,\n");
}

}  // namespace
}  // namespace tq560::recording
