/*
 * Turns a run's verdicts into JUnit XML, with one test suite per stage and one test case per
 * verdict. The verdicts are first grouped by stage, then each group is written while its counts
 * are added to the totals. The root element needs those totals, so it is put together last, around
 * the finished suites. A run that ended early gets one extra case that carries the reason as an
 * error.
 */
#include <chrono>
#include <map>

#include "svg_chart.h"
#include "text.h"
#include "writers.h"

namespace tq560::selftest {

std::string junitXml(const RunResult& result, const RunFacts& facts) {
    using svg::escaped;
    // The stages in the order they ran, each with its cases.
    std::vector<std::string> order;
    // The map sorts by stage name, so order keeps the sequence of the run. The pointers refer to
    // verdicts inside result, which must stay unchanged while they are used.
    std::map<std::string, std::vector<const Verdict*>> byStage;
    for (const Verdict& v : result.findings.verdicts) {
        if (!byStage.count(v.stage)) order.push_back(v.stage);
        byStage[v.stage].push_back(&v);
    }
    // A stage that stopped before its first verdict has no group yet. It gets an empty one, so
    // that the error case below has a suite to go into.
    if (result.end == End::Stopped && !byStage.count(result.stoppedStage)) {
        order.push_back(result.stoppedStage);
        byStage[result.stoppedStage];
    }
    // An early end counts as one error from the start, so the code below must not add it again.
    int tests = 0, failures = 0, skipped = 0, errors = result.end == End::Tested ? 0 : 1;
    std::string suites;
    for (const std::string& stage : order) {
        int sTests = 0, sFailures = 0, sSkipped = 0, sErrors = 0;
        std::string cases;
        for (const Verdict* v : byStage[stage]) {
            ++sTests;
            const std::string name =
                v->measure.empty() ? v->channel : v->channel + ": " + v->measure;
            cases += "    <testcase classname=\"tq560-selftest." + escaped(stage) + "\" name=\"" +
                     escaped(name) + "\" time=\"0\">\n";
            switch (v->outcome) {
                case Outcome::Fail:
                    ++sFailures;
                    cases += "      <failure message=\"" + escaped(v->figure) +
                             "; limit: " + escaped(v->limit) + "\" type=\"limit\">" +
                             escaped(v->figure) + "</failure>\n";
                    break;
                case Outcome::NotTested:
                    ++sSkipped;
                    // For an untested case the message comes from the limit field, not from the
                    // figure.
                    cases += "      <skipped message=\"" + escaped(v->limit) + "\"/>\n";
                    break;
                case Outcome::Pass:
                    cases += "      <system-out>" + escaped(v->figure) +
                             " (limit: " + escaped(v->limit) + ")</system-out>\n";
                    break;
            }
            cases += "    </testcase>\n";
        }
        // A stage with three verdicts, one of them failed, that then stopped reports 4 tests, 1
        // failure and 1 error.
        if (result.end == End::Stopped && stage == result.stoppedStage) {
            ++sTests;
            ++sErrors;
            cases += "    <testcase classname=\"tq560-selftest." + escaped(stage) +
                     "\" name=\"the board answers\" time=\"0\">\n      <error message=\"" +
                     escaped(result.reason) + "\" type=\"stopped\"/>\n    </testcase>\n";
        }
        // sErrors is left out of these sums because errors already includes it.
        tests += sTests;
        failures += sFailures;
        skipped += sSkipped;
        suites += "  <testsuite name=\"" + escaped(stage) + "\" tests=\"" + std::to_string(sTests) +
                  "\" failures=\"" + std::to_string(sFailures) + "\" errors=\"" +
                  std::to_string(sErrors) + "\" skipped=\"" + std::to_string(sSkipped) + "\">\n" +
                  cases + "  </testsuite>\n";
    }
    // Here only tests goes up, for the same reason. The suite's counts are fixed text, as it holds
    // just this case.
    if (result.end == End::NoBoard) {
        ++tests;
        suites +=
            "  <testsuite name=\"board\" tests=\"1\" failures=\"0\" errors=\"1\" "
            "skipped=\"0\">\n    <testcase classname=\"tq560-selftest.board\" name=\"open "
            "and name\" time=\"0\">\n      <error message=\"" +
            escaped(result.reason) + "\" type=\"no board\"/>\n    </testcase>\n  </testsuite>\n";
    }
    const std::string time = fixed(std::chrono::duration<double>(result.took).count(), 3);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"tq560-selftest " +
           escaped(facts.boardType) + "\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
           std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" skipped=\"" +
           std::to_string(skipped) + "\" time=\"" + time + "\" timestamp=\"" + escaped(facts.when) +
           "\">\n" + suites + "</testsuites>\n";
}

}  // namespace tq560::selftest
