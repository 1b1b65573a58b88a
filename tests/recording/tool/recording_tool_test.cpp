/*
 * Recordings are summarized and compared as text, with the expected output spelled out to the
 * character. The summary is made in two ways, from a recording parsed whole and from a collector
 * fed one entry at a time, and both must agree. The comparison matches calls by their position,
 * overall and within each function, and ignores when and on which thread they ran. A repeat note
 * counts as that many calls but also as one line of the file, so call numbers and line numbers
 * drift apart.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "parsed_recording.h"
#include "recording_diff.h"
#include "recording_parser.h"
#include "recording_reader.h"
#include "summary.h"

namespace tq560::recording {
namespace {

const std::string kSession =
    "tq560-recording 1\n"
    "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
    "10.000030000 t1 0.000003000 TQ560_CNT_RUN(0,1) = 0\n"
    "10.000040000 t1 0.000001000 TQ560_CNT_RD(0,state=1) = 0\n"
    "(the line above repeated 98 more times)\n"
    "11.000000000 t1 0.000001000 TQ560_CNT_RD(0,state=0) = -1\n"
    "12.500000000 t2 0.000500000 TQ560_CNT_RD(0,state=0) = -1\n"
    "13.000000000 t1 started TQ560_DI(0)\n";

TEST(RecordingSummary, CallsFailuresDurationsGapsAndTheBoard) {
    EXPECT_EQ(summarize(parsed(kSession)),
              "board: \"TQ560 bench board\"\n"
              "calls: 104, from 10.000000000 to 12.500000000 (2.500000000 s)\n"
              "\n"
              "function            calls  failures  first failure\n"
              "TQ560_OpenDevice        1         0\n"
              "TQ560_BoardInfo         1         0\n"
              "TQ560_CNT_RUN           1         0\n"
              "TQ560_CNT_RD          101         2  at 11.000000000 (line 7)\n"
              "\n"
              "call durations (s): min 0.000001000, median 0.000001000, 99th percentile "
              "0.000003000, max 0.000500000\n"
              "\n"
              "longest gaps between calls (s):\n"
              "  1.499999000 before line 8: TQ560_CNT_RD(0,state=0) = -1\n"
              "  0.000010000 before line 3: TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
              "  0.000008000 before line 4: TQ560_CNT_RUN(0,1) = 0\n"
              "\n"
              "calls that never returned:\n"
              "  line 9: 13.000000000 t1 started TQ560_DI(0)\n");
}

// The report's figures are collected a line at a time: the same as the
// summary of the whole file.
TEST(RecordingSummary, CollectedEntryByEntryItIsTheSameSummary) {
    std::istringstream in(kSession);
    RecordingReader reader(in);
    SummaryCollector collector;
    for (Entry entry; reader.next(entry);) collector.add(entry);
    std::optional<ParseError> error;
    // The stream has been read to its end by now and is handed over again, since the collector may
    // need a second pass for the durations.
    EXPECT_EQ(collector.text(durationsReadAgain(in, error)), summarize(parsed(kSession)));
    EXPECT_EQ(collector.unfinished().size(), 1u);
    EXPECT_EQ(collector.longestGaps().front().ns, 1499999000);
}

// Many distinct durations, each counted: the figures are exact, and the
// durations are not asked for again.
TEST(RecordingSummary, ManyDistinctDurationsGiveExactFigures) {
    SummaryCollector collector;
    Entry entry;
    entry.kind = LineKind::Call;
    entry.line.call.function = kDi;
    const std::int64_t n = 200000;
    // Durations grow with i, so the call at rank r from 0 is the one with i = r + 1, and the
    // expected figures can be computed directly.
    for (std::int64_t i = 1; i <= n; ++i) {
        entry.line.call.timeNs = i * 1000000;
        entry.line.call.durationNs = 1000000 + 7 * i;
        collector.add(entry);
    }
    // The callback stands for the second reading and gives nothing, so the figures have to come
    // from what the collector kept.
    const auto d = collector.durations([](const auto&) { return false; });
    ASSERT_TRUE(d);
    EXPECT_EQ(d->min, 1000007);
    // With n = 200000 the longest is 2400000 ns. The median is at rank 99999, so i = 100000 and
    // 1700000 ns; the 99th percentile is at rank 197999, so i = 198000 and 2386000 ns.
    EXPECT_EQ(d->max, 1000000 + 7 * n);
    // The calls at ranks (n - 1) / 2 and 0.99 (n - 1), counted from 0.
    EXPECT_EQ(d->median, 1000000 + 7 * ((n - 1) / 2 + 1));
    EXPECT_EQ(d->percentile99, 1000000 + 7 * (static_cast<std::int64_t>(0.99 * (n - 1)) + 1));
}

TEST(RecordingSummary, AnEmptyRecordingSaysSo) {
    // Without calls the summary stops after this line: no table, durations or gaps.
    EXPECT_EQ(summarize(parsed("tq560-recording 1\n")),
              "board: not named in the recording\ncalls: none\n");
}

// What the recording was made with, under the board; a session that says
// what the one before it said is not shown again.
TEST(RecordingSummary, ShowsWhatEachSessionWasMadeWith) {
    // The summary down to its calls.
    const auto head = [](const std::string& text) {
        const std::string summary = summarize(parsed(text));
        return summary.substr(0, summary.find("calls: "));
    };
    const std::string windows =
        "tq560-recording 2 program \"ORMUX\" system \"Windows 10.0.19045\" bits 32 "
        "library \"TQ560.real.dll\" library-size 51200 library-sha256 \"5f3a\" "
        "library-version \"1.0.3.7\" recorder \"2026.12\"\n"
        "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n";
    const std::string madeWith =
        "board: not named in the recording\n"
        "program: ORMUX, 32-bit\n"
        "system: Windows 10.0.19045\n"
        "board library: TQ560.real.dll, version 1.0.3.7, 51200 bytes\n"
        "  sha256 5f3a\n"
        "recorded by: TQ560 Suite 2026.12\n";
    EXPECT_EQ(head(windows), madeWith);
    // The second header repeats the first, so the text stays as for one session, without a
    // "session at line" heading.
    EXPECT_EQ(head(windows + windows), madeWith);
    // The first session names only its board, which is shown at the top, so it gets no section.
    // The other two differ, so each is listed under the line of its header and indented.
    EXPECT_EQ(head("tq560-recording 1 board \"TQ560 bench board\"\n"
                   "tq560-recording 2 board \"TQ560 bench board\" program \"ts_tq560\" bits 64\n" +
                   windows),
              "board: \"TQ560 bench board\"\n"
              "session at line 2:\n"
              "  program: ts_tq560, 64-bit\n"
              "session at line 3:\n"
              "  program: ORMUX, 32-bit\n"
              "  system: Windows 10.0.19045\n"
              "  board library: TQ560.real.dll, version 1.0.3.7, 51200 bytes\n"
              "    sha256 5f3a\n"
              "  recorded by: TQ560 Suite 2026.12\n");
}

TEST(RecordingDiff, TimesAndThreadsAsideTheSameCallsAreNoDifference) {
    std::string other = kSession;
    // The 27 characters are the time, thread and duration of the CNT_RUN line; the replacement is
    // as long and leaves the call and its result alone.
    other.replace(other.find("10.000030000 t1 0.000003000"), 27, "20.000030000 t3 0.100003000");
    EXPECT_EQ(differences(parsed(kSession), parsed(other)), "");
}

TEST(RecordingDiff, NamesTheFirstDifferenceOverallAndPerFunction) {
    // b polls once more, and its board read an overflow one call later.
    const std::string b =
        "tq560-recording 1\n"
        "1.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
        "1.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
        "1.000030000 t1 0.000003000 TQ560_CNT_RUN(0,1) = 0\n"
        "1.000040000 t1 0.000001000 TQ560_CNT_RD(0,state=1) = 0\n"
        "(the line above repeated 99 more times)\n"
        "2.000000000 t1 0.000001000 TQ560_CNT_RD(0,state=0) = -1\n";
    EXPECT_EQ(differences(parsed(kSession), parsed(b)),
              "first difference, at call 103:\n"
              "  a line 7: TQ560_CNT_RD(0,state=0) = -1\n"
              "  b line 5: TQ560_CNT_RD(0,state=1) = 0\n"
              "TQ560_CNT_RD, first difference at its call 100:\n"
              "  a line 7: TQ560_CNT_RD(0,state=0) = -1\n"
              "  b line 5: TQ560_CNT_RD(0,state=1) = 0\n");
}

}  // namespace
}  // namespace tq560::recording
