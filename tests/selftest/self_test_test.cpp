// The self-test against the simulated board's model on a clock of the test's
// own: each fault fails the item it names and nothing else; the normal board
// passes everything; a board that stops answering in any stage ends the run
// there, named.
#include "self_test.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "board_model.h"
#include "fake_clock.h"
#include "scenario.h"

namespace tq560::selftest {
namespace {

// Ties one simulated board to the clock that the self-test waits on. The clock is declared before
// the board because members are built in declaration order and the board's constructor is handed
// the clock.
struct Bench {
    explicit Bench(const char* scenario) : board(clock, parsed(scenario)) {}
    static sim::Scenario parsed(const char* text) {
        // A bad scenario item is reported without ending the test, since gtest's fatal assertions
        // cannot be used in a function that returns a value. An empty badItem means the text was
        // understood.
        const sim::ScenarioParse p = sim::parseScenario(text);
        EXPECT_EQ(p.badItem, "") << text;
        return p.scenario;
    }
    RunResult run(BoardType type = BoardType::TQ560, const Wiring& wiring = loopbackCable()) {
        // The self-test's waits move the board's clock.
        return runSelfTest(board, wiring, type, clock);
    }

    test::FakeClock clock;
    sim::BoardModel board;
};

// Serves the failure messages alone; the checks below compare the verdict's fields themselves.
std::string described(const Verdict& v) {
    return v.stage + " | " + v.channel + " | " + v.measure + " | " + v.figure + " | " + v.limit;
}

// The stage names are gathered as well as the outcomes, because a stage that gave no verdict at
// all would slip through a loop that merely looks for something other than a pass.
TEST(SelfTest, NormalBoardPassesEveryStage) {
    Bench bench("");
    const RunResult result = bench.run();
    EXPECT_EQ(result.end, End::Tested);
    EXPECT_EQ(exitCode(result), 0);
    std::set<std::string> stages;
    for (const Verdict& v : result.findings.verdicts) {
        EXPECT_EQ(v.outcome, Outcome::Pass) << described(v);
        stages.insert(v.stage);
    }
    EXPECT_EQ(stages, (std::set<std::string>{"board", "register 6", "digital lines", "analog pairs",
                                             "known voltages", "scan", "counter"}));
    // Two pairs, each in 2 output ranges, 4 input ranges and 2 wirings.
    EXPECT_EQ(result.findings.sweeps.size(), 32u);
}

// A part the board type lacks gives a NotTested verdict with the reason in its limit field. Such
// verdicts leave the exit code at 0, so the test compares the full list of reasons in order: one
// more skipped stage would otherwise go unnoticed.
TEST(SelfTest, Tq560lLeavesOutTheAnalogOutputsAndTheCounterAndSaysSo) {
    Bench bench("");
    const RunResult result = bench.run(BoardType::TQ560L);
    EXPECT_EQ(exitCode(result), 0);
    std::vector<std::string> skipped;
    for (const Verdict& v : result.findings.verdicts) {
        if (v.outcome == Outcome::NotTested) skipped.push_back(v.stage + ": " + v.limit);
        EXPECT_NE(v.outcome, Outcome::Fail) << described(v);
    }
    EXPECT_EQ(skipped, (std::vector<std::string>{"analog pairs: a TQ560L has no analog outputs",
                                                 "counter: a TQ560L has no counter"}));
    EXPECT_TRUE(result.findings.sweeps.empty());
}

TEST(SelfTest, EachFaultFailsItsItemAloneNamedAsTheFaultNamesIt) {
    struct Case {
        const char* scenario;
        // Every failing verdict's stage and channel match this...
        const char* only;
        // ...and one failing verdict's measure and figure match this.
        const char* figure;
    };
    // The two identical short=2:5 rows are deliberate: a row is satisfied by one matching figure,
    // so it takes two to show that each shorted line names the other. The figures are regular
    // expressions, hence the escaped plus signs, dots and brackets.
    const Case cases[] = {
        {"stuck0=3", "^digital lines \\| line 3$", "stuck at 0"},
        {"stuck1=14", "^digital lines \\| line 14$", "stuck at 1"},
        {"short=2:5", "^digital lines \\| line (2|5)$", "shorted to line 5"},
        {"short=2:5", "^digital lines \\| line (2|5)$", "shorted to line 2"},
        {"short=0:14", "^digital lines \\| line (0|14)$", "shorted to line 14"},
        {"outgain=1:3", "^analog pairs \\| AO1 -> ", "gain error \\+3\\."},
        {"outgain=0:-2", "^analog pairs \\| AO0 -> ", "gain error -2\\."},
        {"outoffset=0:50", "^analog pairs \\| AO0 -> ", "offset \\+"},
        {"inoffset=1:-50", "^analog pairs \\| AO1 -> (AI1|differential 1),", "offset -"},
        {"innoise=0:50", "^(analog pairs \\| AO0 -> |scan \\| (AI0|differential 0)$)",
         "noise [2-9]"},
        {"deadinput=1:2048", "^analog pairs \\| AO1 -> ", "gain error -100\\.00 %"},
        {"deadinput=0:0", "^(analog pairs \\| AO0 -> |scan \\| (AI0|differential 0)$)",
         "gain error -100\\.00 %"},
        {"loseedges=10", "^counter \\| count$", "edges in"},
        {"freq=950", "^counter \\| frequency measurement$", "^ 950 Hz$"},
        {"freq=1020", "^counter \\| frequency measurement$", "^ 1020 Hz$"},
        {"scanfail", "^scan \\| ", "the scan failed"},
        {"freqhang", "^counter \\| frequency measurement$", "no result within 5 s"},
        {"overflow=500", "^counter \\| frequency measurement$", "overflow \\(-1\\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Bench bench(c.scenario);
        const RunResult result = bench.run();
        EXPECT_EQ(result.end, End::Tested);
        // A fault on a board that still answers gives 1. The tests further down expect 2 when the
        // run could not be carried through.
        EXPECT_EQ(exitCode(result), 1);
        const std::regex only(c.only);
        const std::regex figure(c.figure);
        // The pattern in only must hold for each failing verdict, the one in figure for at least
        // one. This flag also catches a fault that made nothing fail, where the first check would
        // never be reached.
        bool named = false;
        for (const Verdict& v : result.findings.verdicts) {
            if (v.outcome != Outcome::Fail) continue;
            EXPECT_TRUE(std::regex_search(v.stage + " | " + v.channel, only)) << described(v);
            // Measure and figure are joined by a space, so a verdict with an empty measure gives a
            // text that starts with one. That is why the frequency rows expect "^ 950 Hz$" with a
            // space after the anchor.
            named = named || std::regex_search(v.measure + " " + v.figure, figure);
        }
        EXPECT_TRUE(named) << "no failing verdict says " << c.figure;
    }
}

// Walking ones and zeros tell every single stuck line and every short
// between two of the 15 looped lines apart, and name them.
TEST(SelfTest, EveryStuckLineAndEveryShortBetweenTwoLinesIsNamed) {
    // Each entry pairs a scenario with the channels it should fail and the figure wanted for each:
    // one channel for a stuck line, two for a short.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> cases;
    for (int line = 0; line < 15; ++line) {
        const std::string name = "line " + std::to_string(line);
        cases.push_back({"stuck0=" + std::to_string(line), {{name, "stuck at 0"}}});
        cases.push_back({"stuck1=" + std::to_string(line), {{name, "stuck at 1"}}});
        for (int other = line + 1; other < 15; ++other) {
            const std::string otherName = "line " + std::to_string(other);
            cases.push_back(
                {"short=" + std::to_string(line) + ":" + std::to_string(other),
                 {{name, "shorted to " + otherName}, {otherName, "shorted to " + name}}});
        }
    }
    ASSERT_EQ(cases.size(), 15u * 2 + 15u * 14 / 2);
    for (const auto& [scenario, expected] : cases) {
        Bench bench(scenario.c_str());
        std::map<std::string, std::string> failed;
        // Looping over a member of the returned result is sound because binding the range to a
        // plain member keeps the whole temporary alive. Going through a function that returns a
        // reference would not do so before C++23.
        for (const Verdict& v : bench.run().findings.verdicts) {
            if (v.outcome == Outcome::Fail) failed[v.stage + ": " + v.channel] = v.figure;
        }
        // Comparing whole maps finds a missing failure as well as an extra one. The stage is part
        // of the key, so a failure outside the digital lines breaks the match too.
        std::map<std::string, std::string> wanted;
        for (const auto& [channel, figure] : expected) wanted["digital lines: " + channel] = figure;
        EXPECT_EQ(failed, wanted) << scenario;
    }
}

// A first run on a normal board tells at which call each stage starts. The board is then made to
// die at places derived from those numbers, so the test follows along when a stage gains or loses
// calls.
TEST(SelfTest, BoardThatStopsAnsweringInAnyStageEndsTheRunThereNamed) {
    Bench normal("");
    const RunResult reference = normal.run();
    // Without this, a run that recorded no stages would leave the loop below empty and the test
    // would pass.
    ASSERT_GE(reference.stageStarts.size(), 7u);
    for (std::size_t s = 0; s < reference.stageStarts.size(); ++s) {
        const auto& [stage, start] = reference.stageStarts[s];
        // A stage lasts until the next one starts, and the last until the run's final call. With a
        // start of 10 and an end of 20 the board dies after 10 answers, then in a second run after
        // 15. The lower bound of 1 lets the open succeed, since dead=0 is the case of no board.
        const std::int64_t end = s + 1 < reference.stageStarts.size()
                                     ? reference.stageStarts[s + 1].second
                                     : reference.calls;
        // At its first call (after the open for the first stage) and halfway.
        for (const std::int64_t dead : {std::max<std::int64_t>(start, 1), (start + end) / 2}) {
            const std::string scenario = "dead=" + std::to_string(dead);
            SCOPED_TRACE(stage + ", " + scenario);
            Bench bench(scenario.c_str());
            const RunResult result = bench.run();
            EXPECT_EQ(result.end, End::Stopped);
            EXPECT_EQ(result.stoppedStage, stage);
            EXPECT_NE(result.reason.find("stopped answering during the stage \"" + stage + "\""),
                      std::string::npos)
                << result.reason;
            EXPECT_EQ(exitCode(result), 2);
            // It gave up at once rather than wait out the run.
            EXPECT_LE(result.calls, end + 2);
        }
    }
}

// With dead=0 not even the open is answered, so it must look just like a missing board. The single
// call is that failed open; nothing may be tried after it.
TEST(SelfTest, NoBoardIsSaidAndEndsWithTwo) {
    for (const char* scenario : {"noboard", "dead=0"}) {
        Bench bench(scenario);
        const RunResult result = bench.run();
        EXPECT_EQ(result.end, End::NoBoard) << scenario;
        EXPECT_EQ(result.reason, "no board: TQ560_OpenDevice returned -1");
        EXPECT_EQ(exitCode(result), 2);
        EXPECT_EQ(result.calls, 1);
    }
}

TEST(SelfTest, WiringDecidesWhatIsTested) {
    Wiring wiring;
    // Output 0 goes to input 3 and output 3 to input 0, while a straight loop joins equal numbers.
    // A crossed loop is named by both its ends, as in "DO 0 -> DI 3", rather than as a line.
    wiring.digital = {{0, 3}, {3, 0}};  // crossed
    wiring.frequencyHz = 0;
    Bench bench("");
    // The simulated board loops straight, so a crossed harness reads wrong.
    const RunResult result = bench.run(BoardType::TQ560, wiring);
    std::map<std::string, std::string> digital;
    int notWired = 0;
    for (const Verdict& v : result.findings.verdicts) {
        if (v.stage == "digital lines" && v.outcome != Outcome::NotTested) {
            digital[v.channel] = v.figure;
        }
        if (v.outcome == Outcome::NotTested) ++notWired;
        if (v.stage == "analog pairs" && v.outcome != Outcome::NotTested) {
            ADD_FAILURE() << "no pair is wired: " << described(v);
        }
    }
    // The two wired loops must give results. Of the 16 inputs 14 are left, and with one verdict
    // each for the pairs, the scan and the counter that makes the 17 below.
    EXPECT_EQ(digital.size(), 2u);
    EXPECT_NE(digital["DO 0 -> DI 3"], "good");
    // 14 digital inputs, 15 among them; the analog pairs, the scan's channels
    // and the counter's source.
    EXPECT_EQ(notWired, 17);
}

}  // namespace
}  // namespace tq560::selftest
