/*
 * Reports are written from recordings held in memory and searched for the fragments that matter.
 * Unlike the CSV export, the report writes nothing until the whole recording has parsed.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tq560::recording {
namespace {

std::string page(const std::string& recording) {
    std::istringstream in(recording);
    std::ostringstream out;
    EXPECT_FALSE(writeReport(in, "bench.txt", out));
    return out.str();
}

TEST(Report, ARecordingWithoutCallsGivesAPageThatSaysSo) {
    const std::string html = page("tq560-recording 1\n");
    EXPECT_NE(html.find("<td>board</td><td>not named in the recording</td>"), std::string::npos);
    EXPECT_NE(html.find("no calls to draw"), std::string::npos);
    EXPECT_EQ(html.find("<svg"), std::string::npos);
    // The last eight characters, newline included, show that the page was finished.
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

TEST(Report, AClockThatGoesBackIsPointedOut) {
    const std::string html = page(
        "tq560-recording 1\n"
        "100.000000000 t1 0.000000100 TQ560_DI(0) = 1\n"
        "100.500000000 t2 0.000000100 TQ560_DI(0) = 1\n"
        "100.400000000 t1 0.000000100 TQ560_DI(0) = 1\n"
        "tq560-recording 1\n"
        "5.000000000 t1 0.000000100 TQ560_DI(0) = 2\n");
    EXPECT_NE(html.find("The clock goes back by more than a second at line 6 (1 calls in all)"),
              std::string::npos);
}

TEST(Report, ALineThatDoesNotParseWritesNothing) {
    std::istringstream in(
        "tq560-recording 1\n"
        "100.000000000 t1 0.000000100 TQ560_DI(0) = 1\n"
        "garbage\n");
    std::ostringstream out;
    const auto error = writeReport(in, "bench.txt", out);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->lineNumber, 3);
    // Nothing is written although a good call came before the bad line.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tq560::recording
