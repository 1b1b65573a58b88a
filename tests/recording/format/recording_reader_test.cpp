#include "recording_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tq560::recording {
namespace {

// Each entry as "<kind> <line number> x<count>", then the error if any.
std::vector<std::string> entriesOf(const std::string& text) {
    std::istringstream in(text);
    RecordingReader reader(in);
    std::vector<std::string> seen;
    for (Entry entry; reader.next(entry);) {
        const char* kind = entry.kind == LineKind::Header    ? "header"
                           : entry.kind == LineKind::Started ? "started"
                           : entry.kind == LineKind::Step    ? "step"
                                                             : "call";
        seen.push_back(std::string(kind) + " " + std::to_string(entry.lineNumber) + " x" +
                       std::to_string(entry.count));
    }
    if (reader.error()) {
        seen.push_back("error " + std::to_string(reader.error()->lineNumber) + ": " +
                       reader.error()->message);
    }
    return seen;
}

TEST(RecordingReader, GivesEachEntryWithTheRepeatsThatFollowIt) {
    EXPECT_EQ(entriesOf("tq560-recording 1\n"
                        "1.000000000 t1 0.000000100 TQ560_DI(0) = 5\n"
                        "(the line above repeated 3 more times)\n"
                        "# a comment between repeat lines is no call\n"
                        "(the line above repeated once more)\n"
                        "\n"
                        "2.000000000 t2 started TQ560_CNT_RD(0,*)\n"
                        "2.000000100 t1 0.000000100 TQ560_DI(0) = 6\n"),
              (std::vector<std::string>{"header 1 x1", "call 2 x5", "started 7 x1", "call 8 x1"}));
}

// A step between a call and its repeats ends the run of repeats: the
// steps stay in time order with the calls. Sessions of versions 1, 2 and 3
// read in one file.
TEST(RecordingReader, GivesStepsInTheirPlaceAmongTheCalls) {
    EXPECT_EQ(entriesOf("tq560-recording 1\n"
                        "1.000000000 t1 0.000000100 TQ560_DI(0) = 5\n"
                        "tq560-recording 3 program \"ts_tq560\"\n"
                        "2.000000000 t1 0.000000100 TQ560_DI(0) = 5\n"
                        "(the line above repeated once more)\n"
                        "2.500000000 t1 step key 0 49 0 0 \"1\"\n"
                        "3.000000000 t1 0.000000100 TQ560_DI(0) = 5\n"
                        "tq560-recording 2 program \"ts_tq560\"\n"
                        "4.000000000 t1 0.000000100 TQ560_DI(0) = 5\n"),
              (std::vector<std::string>{"header 1 x1", "call 2 x1", "header 3 x1", "call 4 x2",
                                        "step 6 x1", "call 7 x1", "header 8 x1", "call 9 x1"}));
}

TEST(RecordingReader, StopsAtTheFirstBadLineAfterGivingWhatCameBefore) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"1.000000000 t1 0.000000100 TQ560_DI(0) = 5\nnonsense\n"
         "2.000000000 t1 0.000000100 TQ560_DI(0) = 5\n",
         {"call 1 x1", "error 2: not a call line: expected time, thread, duration and call"}},
        {"tq560-recording 1\n(the line above repeated once more)\n",
         {"header 1 x1", "error 2: a repeat line without a call above it"}},
        // Steps came with version 3: an older session holds none.
        {"tq560-recording 2 program \"p\"\n1.000000000 t1 step key 0 49 0 0 \"1\"\n",
         {"header 1 x1",
          "error 2: a step line in a version 2 session (steps came with version 3)"}},
        {"1.000000000 t1 0.000000100 TQ560_DI(0) = 5\ntq560-recording 1\n"
         "(the line above repeated once more)\n",
         {"call 1 x1", "header 2 x1", "error 3: a repeat line without a call above it"}},
    };
    for (const Case& c : cases) EXPECT_EQ(entriesOf(c.text), c.entries) << c.text;
}

// A last line without its line end may be half a call, or a call whose
// number lost its last digits: it is never read; a bad line before it still
// stops the reading.
TEST(RecordingReader, LeavesALastLineWithoutItsLineEndUnread) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
        std::int64_t cutLine;
    };
    const Case cases[] = {
        {"tq560-recording 1\n1.000000000 t1 0.000000100 TQ560_AD(0,0,2,0,10) = 204",
         {"header 1 x1"},
         2},
        {"1.000000000 t1 0.000000100 TQ560_DI(0) = 5\n(the line above repeated 3 more times)",
         {"call 1 x1"},
         2},
        {"1.000000000 t1 0.000000100 TQ560_DI(0) = 5\r\n1.000000000 t1 0.000000100 TQ560_DI(0) = "
         "5\r",
         {"call 1 x1"},
         2},
        {"1.000000000 t1 0.0000", {}, 1},
        {"1.000000000 t1 0.000000100 TQ560_DI(0) = 5\n", {"call 1 x1"}, 0},
        {"", {}, 0},
        {"nonsense\n1.000000000 t1 0.000000100 TQ560_DI(0) = 5\n1.0",
         {"error 1: not a call line: expected time, thread, duration and call"},
         3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entriesOf(c.text), c.entries) << c.text;
        std::istringstream in(c.text);
        EXPECT_EQ(cutLineAtEnd(in), c.cutLine) << c.text;
        EXPECT_EQ(in.tellg(), std::streampos(0)) << "not left at its start: " << c.text;
    }
    EXPECT_EQ(cutLineNotice(70),
              "line 70 is cut short (the file ends without its line end); read up to line 69");
}

}  // namespace
}  // namespace tq560::recording
