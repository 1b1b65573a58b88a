// The user's steps in the tools: listed by the summary with their times from
// the session's start, rows of their own in the CSV, instants on the
// timeline, all on the session's clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "csv_export.h"
#include "report.h"
#include "step_list.h"
#include "summary.h"
#include "timeline.h"

namespace tq560::recording {
namespace {

// A session that started at 100 s on the machine's clock; the user picks
// the range, starts sampling, a tick reads, a tick reads nothing... and a
// failure follows the click.
const char* const kSession =
    "tq560-recording 3 program \"ORMUX\" start-time \"2027-01-03T10:15:02.250+08:00\" "
    "start-clock 100000000000\n"
    "100.500000000 t1 0.000000100 TQ560_OpenDevice(0) = 0\n"
    "101.250000000 t1 step click 102 1073 1 0 \"-10 \\xEF\\xBD\\x9E +10V\"\n"
    "102.000000000 t1 step click 102 1081 0 0 \"ADScan\"\n"
    "102.100000000 t1 step timer 102 4 0 0 \"\"\n"
    "102.100000100 t1 0.000000100 TQ560_AD_Scan(0,0,15,3,0,*) = -1\n"
    "103.000000000 t1 step key 0 27 0 0 \"Esc\"\n";

// Times are the recorded clock less the header's start-clock of 100 s, so 101.250000000 is shown
// as +1.250 s.
TEST(StepsInTheTools, TheSummaryListsThemFromTheSessionsStart) {
    std::istringstream in(kSession);
    ParseError error;
    const auto text = summarize(in, error);
    ASSERT_TRUE(text) << error.message;
    EXPECT_NE(text->find("started: 2027-01-03T10:15:02.250+08:00\n"), std::string::npos) << *text;
    // All four steps are counted, but the timer tick appears only in the brackets, as one tick of
    // timer 4, and has no line of its own. The escaped bytes of the button's text come out as the
    // UTF-8 they stand for.
    EXPECT_NE(text->find("\nsteps: 4 (timer ticks that called the board: timer 4 1), from the "
                         "session's start:\n"
                         "  +1.250 s  line 3: click 102/1073 checked \"-10 \xEF\xBD\x9E +10V\"\n"
                         "  +2.000 s  line 4: click 102/1081 \"ADScan\"\n"
                         "  +3.000 s  line 7: key \"Esc\"\n"),
              std::string::npos)
        << *text;
}

TEST(StepsInTheTools, TheCsvGivesThemRowsOfTheirOwn) {
    std::istringstream in(kSession);
    std::ostringstream out;
    EXPECT_FALSE(writeReadingsCsv(in, out));
    // The time column keeps the recorded clock rather than the time from the start. A step fills
    // only the time, function and step columns, and the quotes within its text are doubled as CSV
    // requires. Timer ticks do get a row here. The failed scan of channels 0 to 15 gives sixteen
    // rows without a code.
    EXPECT_EQ(out.str(),
              "time,function,channel,code,range,mode,volts,result,state,step\n"
              "101.250000000,step,,,,,,,,\"click 102/1073 checked \"\"-10 \xEF\xBD\x9E +10V\"\"\"\n"
              "102.000000000,step,,,,,,,,\"click 102/1081 \"\"ADScan\"\"\"\n"
              "102.100000000,step,,,,,,,,\"timer 102/4\"\n"
              "102.100000100,TQ560_AD_Scan,0,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,1,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,2,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,3,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,4,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,5,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,6,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,7,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,8,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,9,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,10,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,11,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,12,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,13,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,14,,3,0,,-1,,\n"
              "102.100000100,TQ560_AD_Scan,15,,3,0,,-1,,\n"
              "103.000000000,step,,,,,,,,\"key \"\"Esc\"\"\"\n");
}

TEST(StepsInTheTools, TheTimelineShowsThemAsInstantsFromTheSessionsStart) {
    std::istringstream in(kSession);
    std::ostringstream out;
    ParseError error;
    ASSERT_TRUE(writeTimeline(in, out, error)) << error.message;
    const std::string json = out.str();
    // Trace times are in microseconds from the session's start: 102 s - 100 s is 2000000.000. The
    // quotes in the name are escaped for JSON, and the text among the arguments is the bare label.
    EXPECT_NE(
        json.find("{\"ph\":\"i\",\"s\":\"t\",\"pid\":1,\"tid\":1,\"name\":\"click 102/1081 "
                  "\\\"ADScan\\\"\",\"cat\":\"step\",\"ts\":2000000.000,\"args\":{\"kind\":"
                  "\"click\",\"window\":102,\"control\":1081,\"text\":\"ADScan\",\"line\":4}}"),
        std::string::npos)
        << json;
    // The first call, half a second after the start.
    EXPECT_NE(json.find("\"name\":\"TQ560_OpenDevice\",\"cat\":\"call\",\"ts\":500000.000"),
              std::string::npos)
        << json;
}

TEST(StepsInTheTools, TheReportDrawsThemInALaneAndNamesTheStepBeforeEachFailure) {
    std::istringstream in(kSession);
    std::ostringstream out;
    EXPECT_FALSE(writeReport(in, "session.txt", out));
    const std::string page = out.str();
    EXPECT_NE(page.find("<svg id=\"steps\""), std::string::npos);
    // Two clicks and a key; the fourth step is the timer tick, which the lane leaves out.
    EXPECT_NE(page.find("3 steps of the user (timer ticks not drawn)"), std::string::npos);
    EXPECT_NE(page.find("<title>click 102/1081 &quot;ADScan&quot; at +2.000 s, line 4</title>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<tr><td>102.100000100</td><td>+2.100 s</td><td>2027-01-03 "
                        "10:15:04.350</td><td>6</td><td>TQ560_AD_Scan(0,0,15,3,0,*) = "
                        "-1</td><td>1</td><td>click 102/1081 &quot;ADScan&quot; at "
                        "+2.000 s (line 4)</td></tr>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<text x=\"0\" y=\"28\">user's clock</text>"), std::string::npos);
}

TEST(StepsInTheTools, TheUsersClockIsTheStartMovedOn) {
    // 2.250 s + 12.345678901 s is 14.595678901 s, cut to the millisecond, not rounded. The result
    // stays in the zone of the start text, and its offset is not shown.
    EXPECT_EQ(userClockText("2027-01-03T10:15:02.250+08:00", 12345678901),
              "2027-01-03 10:15:14.595");
    // 0.6 s after 23:59:59.500 carries through to the day, the month and the year.
    EXPECT_EQ(userClockText("2026-12-31T23:59:59.500-03:30", 600000000), "2027-01-01 00:00:00.100");
    // One whole day on from 28 February falls on the 29th, as 2028 is a leap year.
    EXPECT_EQ(userClockText("2028-02-28T23:00:00.000+00:00", 86400000000000),
              "2028-02-29 23:00:00.000");
    // A start that is not a time gives an empty text instead of an error.
    EXPECT_EQ(userClockText("yesterday", 0), "");
}

TEST(StepsInTheTools, TimesFromTheStartAreShownToTheMillisecond) {
    EXPECT_EQ(sinceStartText(0), "+0.000 s");
    // The digits after the millisecond are cut off: 12.345678901 rounded would be 12.346.
    EXPECT_EQ(sinceStartText(12345678901), "+12.345 s");
    // A time before the start keeps its minus sign in place of the plus.
    EXPECT_EQ(sinceStartText(-1500000000), "-1.500 s");
}

}  // namespace
}  // namespace tq560::recording
