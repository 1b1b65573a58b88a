// The writers on a small result of every kind of verdict: the console's
// columns line up, and the pages escape what they show.
#include "writers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tq560::selftest {
namespace {

// One verdict of each outcome. The board's name holds angle brackets, an ampersand and quotes, to
// give the pages something to escape.
RunResult sample() {
    RunResult r;
    r.findings.verdicts = {
        {"board", "open and name", "", Outcome::Pass, "\"TQ560 <rev A> & co\"", "opens"},
        {"digital lines", "line 3", "", Outcome::Fail, "stuck at 0", "reads what is set"},
        {"counter", "counter", "", Outcome::NotTested, "", "a TQ560L has no counter"},
    };
    r.calls = 42;
    r.took = std::chrono::milliseconds(1234);
    return r;
}

TEST(Writers, ConsoleTableLinesUpItsColumnsAndEndsWithTheTotals) {
    std::istringstream table(consoleTable(sample()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u);
    // Columns are compared by the position of a word in the heading and in the failing row, which
    // is the second verdict and stands on the table's fourth line.
    EXPECT_EQ(lines[0].find("channel"), lines[3].find("line 3"));
    EXPECT_EQ(lines[0].find("verdict"), lines[3].find("FAIL"));
    EXPECT_EQ(lines[0].find("figure"), lines[3].find("stuck at 0"));
    EXPECT_EQ(lines[4].find("not tested"), lines[3].find("FAIL"));
    EXPECT_EQ(lines[6], "1 passed, 1 failed, 1 not tested; 42 calls in 1.23 s");
    // The untested counter is left out of the total, hence 2 checks and not 3.
    EXPECT_EQ(lines[7], "FAIL: 1 of 2 checks failed");
}

TEST(Writers, OverallVerdictGivesTheReasonItCouldNotTest) {
    RunResult r = sample();
    r.end = End::Stopped;
    r.reason = "the board stopped answering during the stage \"scan\" (TQ560_AD returned -1)";
    // The sample still holds a failure here, yet the reason the run stopped comes first. Erasing
    // that failure below leaves one pass and one untested verdict, which counts as "all 1".
    EXPECT_EQ(overallVerdict(r), "COULD NOT TEST: " + r.reason);
    r.findings.verdicts.erase(r.findings.verdicts.begin() + 1);
    r.end = End::Tested;
    EXPECT_EQ(overallVerdict(r), "PASS: all 1 checks passed");
}

TEST(Writers, PagesEscapeWhatTheBoardSays) {
    const RunFacts facts{"2027-01-03T09:00:00", "TQ560", "the loopback cable", "r.recording.txt"};
    for (const std::string& page : {htmlReport(sample(), facts), junitXml(sample(), facts)}) {
        EXPECT_NE(page.find("TQ560 &lt;rev A&gt; &amp; co"), std::string::npos);
        // Catches a page that escapes the name in one place and prints it raw in another.
        EXPECT_EQ(page.find("<rev A>"), std::string::npos);
    }
}

}  // namespace
}  // namespace tq560::selftest
