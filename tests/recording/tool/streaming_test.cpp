// The summary and the comparison read as they stream by give what they give
// for the recording held whole; the durations' ranks stay exact however many
// distinct durations there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "duration_ranks.h"
#include "parsed_recording.h"
#include "record_line.h"
#include "recording_diff.h"
#include "recording_parser.h"
#include "summary.h"
#include "tq560_contract.h"

namespace tq560::recording {
namespace {

const std::string kTwoSessions =
    "tq560-recording 1\n"
    "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 \\\"bench\\\" board\") = 0\n"
    "10.000030000 t2 started TQ560_CNT_RD(0,*)\n"
    "10.000030000 t1 0.000003000 TQ560_CNT_RUN(0,1) = 0\n"
    "10.000030000 t2 0.000400000 TQ560_CNT_RD(0,state=1) = 0\n"
    "(the line above repeated 98 more times)\n"
    "# a comment\r\n"
    "11.000000000 t1 0.000001000 TQ560_AD_Scan(0,0,1,2,0,[1,2]) = -1\r\n"
    "tq560-recording 1 board \"second board\"\n"
    "20.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 0\n"
    "20.500000000 t1 0.000007000 TQ560_DI(0) = 5\n"
    "21.000000000 t3 started TQ560_DI(0)\n";

TEST(StreamedSummary, IsTheSummaryOfTheWholeRecording) {
    // The two short texts are the edges: a header with no calls, and a call that never returns
    // with no header above it. Neither holds a finished call, yet each must give a summary and not
    // an error.
    for (const std::string& text : {kTwoSessions, std::string("tq560-recording 1\n"),
                                    std::string("1.000000000 t1 started TQ560_DI(0)\n")}) {
        std::istringstream in(text);
        ParseError error;
        const auto streamed = summarize(in, error);
        ASSERT_TRUE(streamed) << error.message;
        EXPECT_EQ(*streamed, summarize(parsed(text))) << text;
    }
}

// More distinct durations than are counted: the file is read again for
// the percentiles, which stay exact.
TEST(StreamedSummary, ReadsTheFileAgainForPercentilesOfManyDistinctDurations) {
    const std::int64_t n = static_cast<std::int64_t>(DurationRanks::kMaxDistinct) + 1000;
    std::string text = "tq560-recording 1\n";
    char line[80];
    // Multiplying by the prime 7919 modulo n visits each remainder once as long as n is not a
    // multiple of 7919, so the durations are exactly 1 to n ns in a mixed order. The expected
    // percentiles below depend on that.
    for (std::int64_t i = 0; i < n; ++i) {
        // Each of 1..n ns once, scrambled.
        std::snprintf(line, sizeof line, "1.%09lld t1 0.%09lld TQ560_DI(0) = 5\n",
                      static_cast<long long>(i), static_cast<long long>((i * 7919) % n + 1));
        text += line;
    }
    std::istringstream in(text);
    ParseError error;
    const auto summary = summarize(in, error);
    ASSERT_TRUE(summary) << error.message;
    // Writes whole nanoseconds as the summary shows seconds, so 1 becomes 0.000000001. It holds
    // only below one second, since the part before the point is fixed at 0.
    const auto seconds = [](std::int64_t ns) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "0.%09lld", static_cast<long long>(ns));
        return std::string(shown);
    };
    // Sorted, the durations are 1 to n, so the one at index k is k + 1 ns. A share's index is the
    // share of n - 1 rounded down, which gives (n - 1) / 2 + 1 for the median; the 99th percentile
    // is found the same way.
    const std::string durations = "call durations (s): min " + seconds(1) + ", median " +
                                  seconds((n - 1) / 2 + 1) + ", 99th percentile " +
                                  seconds(static_cast<std::int64_t>(0.99 * double(n - 1)) + 1) +
                                  ", max " + seconds(n) + "\n";
    EXPECT_NE(summary->find(durations), std::string::npos) << *summary << durations;
}

TEST(StreamedSummary, NamesTheLineThatDoesNotParse) {
    // The added call has nothing after its equals sign. It follows thirteen good lines, so the
    // error must count the repeat, comment and header lines too to arrive at 14.
    std::istringstream in(kTwoSessions + "22.000000000 t1 0.000001000 TQ560_DI(0) =\n");
    ParseError error;
    EXPECT_FALSE(summarize(in, error));
    EXPECT_EQ(error.lineNumber, 14);
    EXPECT_EQ(error.message, "bad result");
}

// The rank of each share among `all`, as the summary defines it.
std::int64_t rankedIn(std::vector<std::int64_t> all, double share) {
    std::sort(all.begin(), all.end());
    // The conversion rounds down and never interpolates: with four values, share 0.99 gives 2.97
    // and so index 2. The list must not be empty, as size() - 1 would wrap round.
    return all[static_cast<std::size_t>(share * static_cast<double>(all.size() - 1))];
}

TEST(DurationRanks, ExactPastTheDistinctDurationsItCounts) {
    // Few distinct ones, counted; then more than it counts, narrowed over
    // passes: spread wide (several passes) and close together (one).
    struct Case {
        std::size_t distinct;
        std::int64_t step;
        std::int64_t offset;
    };
    // Durations are offset + step * remainder. In the first case i = 1 gives 3 + 7 * 919 = 6436
    // ns. The other two hold 5000 more distinct values than are counted and differ mainly in how
    // far apart these lie.
    const Case cases[] = {{1000, 7, 3},
                          {DurationRanks::kMaxDistinct + 5000, 1000003, 5},
                          {DurationRanks::kMaxDistinct + 5000, 1, 100}};
    const std::vector<double> shares{0.0, 0.5, 0.99, 1.0};
    for (const Case& c : cases) {
        DurationRanks ranks;
        std::vector<std::int64_t> all;
        std::vector<std::pair<std::int64_t, std::int64_t>> fed;
        for (std::size_t i = 0; i < c.distinct; ++i) {
            // Scrambled, some counted more than once, one much longer.
            const std::int64_t ns =
                c.offset + c.step * static_cast<std::int64_t>((i * 7919) % c.distinct);
            // Every third duration counts four times, so ranks must go by calls and not by
            // distinct values. For 1000 distinct ones that makes 334 * 4 + 666 = 2002 calls, and
            // share 0.5 falls on index 1000.
            const std::int64_t count = i % 3 == 0 ? 4 : 1;
            fed.emplace_back(i == 17 ? ns + (std::int64_t{1} << 40) : ns, count);
        }
        for (const auto& [ns, count] : fed) {
            ranks.add(ns, count);
            all.insert(all.end(), static_cast<std::size_t>(count), ns);
        }
        int passes = 0;
        // The callback stands in for reading the file again: it must hand over the same durations
        // with the same counts as were added, since ranks found from other data would not match.
        // Returning true reports that the pass succeeded.
        const auto found = ranks.at(shares, [&](const auto& each) {
            ++passes;
            for (const auto& [ns, count] : fed) each(ns, count);
            return true;
        });
        ASSERT_EQ(found.size(), shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(found[i], rankedIn(all, shares[i])) << c.distinct << " share " << shares[i];
        }
        // Exactly kMaxDistinct distinct durations still count as counted. Only beyond that may the
        // callback run, so a recording with few distinct durations is never read twice.
        EXPECT_EQ(ranks.counted(), c.distinct <= DurationRanks::kMaxDistinct);
        EXPECT_EQ(passes > 0, !ranks.counted());
    }
}

// The first difference of the calls of `function` (all when negative), held
// whole, as two lines after "call <n>:".
std::string firstDifferenceHeld(const Recording& a, const Recording& b, int function) {
    // The two lists run in parallel: lines[i] is the line that texts[i] came from. Each copy of a
    // repeated call keeps the line number of the call itself.
    struct Unfolded {
        std::vector<std::string> texts;
        std::vector<std::int64_t> lines;
    };
    const auto unfold = [&](const Recording& r) {
        Unfolded u;
        for (const RecordedCall& c : r.calls) {
            if (function >= 0 && c.call.function != function) continue;
            std::string text;
            appendCallText(text, c.call);
            for (std::int64_t i = 0; i < c.count; ++i) {
                u.texts.push_back(text);
                u.lines.push_back(c.lineNumber);
            }
        }
        return u;
    };
    const Unfolded x = unfold(a);
    const Unfolded y = unfold(b);
    const auto shown = [](const Unfolded& u, std::size_t i) {
        return i < u.texts.size() ? "line " + std::to_string(u.lines[i]) + ": " + u.texts[i]
                                  : std::string("(no more calls)");
    };
    // Running to the longer list makes a recording that merely ends early differ at the first call
    // it lacks, shown as "(no more calls)". Only the texts are compared, so the same call on
    // another line is no difference.
    for (std::size_t i = 0; i < std::max(x.texts.size(), y.texts.size()); ++i) {
        if (i < x.texts.size() && i < y.texts.size() && x.texts[i] == y.texts[i]) continue;
        return "call " + std::to_string(i + 1) + ":\n  a " + shown(x, i) + "\n  b " + shown(y, i) +
               "\n";
    }
    return "";
}

std::string differencesHeld(const Recording& a, const Recording& b) {
    std::string overall = firstDifferenceHeld(a, b, -1);
    // When the full sequences agree, so do the calls of each function taken alone, and the loop
    // below could add nothing.
    if (overall.empty()) return "";
    std::string out = "first difference, at " + overall;
    // The index in kContract serves as the function number, so the per-function differences come
    // in the contract's order, not in the order they occur in the recordings.
    for (std::size_t f = 0; f < kContract.size(); ++f) {
        const std::string d = firstDifferenceHeld(a, b, static_cast<int>(f));
        if (!d.empty()) out += std::string(kContract[f].name) + ", first difference at its " + d;
    }
    return out;
}

// `n` calls of `function` with a reading that changes, each on its own line.
std::string calls(const char* function, int n, int firstReading, double startS) {
    std::string text;
    // Calls start 1 µs apart, so 120000 of them span 0.12 s and blocks begun a second apart do not
    // overlap. Readings run through 4000 values and start over.
    for (int i = 0; i < n; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%.9f t1 0.000001000 %s(0) = %d\n", startS + i * 1e-6,
                      function, firstReading + i % 4000);
        text += line;
    }
    return text;
}

TEST(StreamedDiff, GivesTheDifferencesOfTheRecordingsHeldWhole) {
    const std::string a = kTwoSessions;
    std::string fewer = kTwoSessions;
    // Only the two digits change, which leaves one TQ560_CNT_RD call fewer: 98 against 99.
    fewer.replace(fewer.find("98 more"), 2, "97");
    // The same calls, each on its own line.
    std::string each;
    for (int i = 0; i < 98; ++i)
        each += "10.000040000 t2 0.000400000 TQ560_CNT_RD(0,state=1) = 0\n";
    // The repeat line gives way to 98 written-out calls with a later start time. This must compare
    // as equal, which shows that neither folding nor start times count as a difference.
    std::string unrepeated = kTwoSessions;
    const std::string repeats = "(the line above repeated 98 more times)\n";
    unrepeated.replace(unrepeated.find(repeats), repeats.size(), each);
    // Far more than a function's calls are held for: the calls of each
    // function in very different orders get a pass of their own.
    const std::string diOnly = calls("TQ560_DI", 120000, 0, 1.0);
    const std::string closeFirst =
        calls("TQ560_CloseDevice", 120000, 0, 1.0) + calls("TQ560_DI", 120000, 0, 2.0);
    // Against closeFirst the overall difference is at call 1. TQ560_CloseDevice has the same
    // 120000 readings in both and reports none, while TQ560_DI differs only at its call 120001,
    // the single reading of 5.
    const std::string diFirst = calls("TQ560_DI", 120000, 0, 1.0) + calls("TQ560_DI", 1, 5, 2.0) +
                                calls("TQ560_CloseDevice", 120000, 0, 3.0);
    const std::pair<std::string, std::string> cases[] = {
        {a, a},
        {a, fewer},
        {fewer, a},
        {a, unrepeated},
        {unrepeated, fewer},
        {a, "tq560-recording 1\n"},
        {"", a},
        {closeFirst, diFirst},
        {diOnly, closeFirst},
    };
    for (const auto& [x, y] : cases) {
        std::istringstream inA(x);
        std::istringstream inB(y);
        ParseError error;
        bool named = false;
        const auto streamed = differences(inA, inB, error, named);
        // This checks that there is a result, not that it has text: equal recordings give an empty
        // string, and only a line that does not parse gives no result.
        ASSERT_TRUE(streamed) << error.message;
        const std::string held = differencesHeld(parsed(x), parsed(y));
        EXPECT_EQ(*streamed, held) << x.substr(0, 200) << "\n--\n" << y.substr(0, 200);
        EXPECT_EQ(differences(parsed(x), parsed(y)), held);
    }
    // These two check the reference itself. Agreement in the loop would say little if
    // differencesHeld found no difference anywhere, or found one between folded and written-out
    // repeats.
    EXPECT_NE(differencesHeld(parsed(a), parsed(fewer)), "");
    EXPECT_EQ(differencesHeld(parsed(a), parsed(unrepeated)), "");
}

TEST(StreamedDiff, NamesTheRecordingWithTheBadLineAsFirstAsItWouldBeRead) {
    const std::string bad = "1.000000000 t1 0.000001000 TQ560_DI(0) = 5\nnonsense\n";
    struct Case {
        std::string a;
        std::string b;
        bool inB;
        std::int64_t line;
    };
    const Case cases[] = {
        {bad, kTwoSessions, false, 2},
        {kTwoSessions, bad, true, 2},
        // Both bad: a's is named, though b's comes first.
        {kTwoSessions + "x\n", bad, false, 14},
    };
    for (const Case& c : cases) {
        std::istringstream inA(c.a);
        std::istringstream inB(c.b);
        ParseError error;
        // Starts as the opposite of what is expected, so the check passes only if differences()
        // sets it.
        bool named = !c.inB;
        EXPECT_FALSE(differences(inA, inB, error, named));
        EXPECT_EQ(named, c.inB);
        EXPECT_EQ(error.lineNumber, c.line);
    }
}

}  // namespace
}  // namespace tq560::recording
