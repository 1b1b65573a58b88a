#include <algorithm>
#include <array>
#include <chrono>

#include "text.h"
#include "writers.h"

namespace tq560::selftest {
namespace {

struct Counts {
    int passed = 0, failed = 0, notTested = 0;
};

Counts counted(const RunResult& result) {
    Counts c;
    for (const Verdict& v : result.findings.verdicts) {
        (v.outcome == Outcome::Pass   ? c.passed
         : v.outcome == Outcome::Fail ? c.failed
                                      : c.notTested)++;
    }
    return c;
}

std::string seconds(std::chrono::nanoseconds t) {
    return fixed(std::chrono::duration<double>(t).count(), 2) + " s";
}

}  // namespace

std::string overallVerdict(const RunResult& result) {
    const Counts c = counted(result);
    switch (result.end) {
        case End::NoBoard:
            return "COULD NOT TEST: " + result.reason;
        case End::Stopped:
            return "COULD NOT TEST: " + result.reason;
        case End::Tested:
            break;
    }
    if (c.failed > 0) {
        return "FAIL: " + std::to_string(c.failed) + " of " + std::to_string(c.failed + c.passed) +
               " checks failed";
    }
    return "PASS: all " + std::to_string(c.passed) + " checks passed";
}

std::string consoleTable(const RunResult& result) {
    static constexpr std::array<const char*, 5> kHeads{"stage", "channel", "verdict", "figure",
                                                       "limit"};
    std::vector<std::array<std::string, 5>> rows;
    for (const Verdict& v : result.findings.verdicts) {
        rows.push_back({v.stage, v.channel, outcomeText(v.outcome),
                        v.measure.empty() ? v.figure : v.measure + " " + v.figure, v.limit});
    }
    std::array<std::size_t, 5> width{};
    for (std::size_t c = 0; c < 5; ++c) width[c] = std::string_view(kHeads[c]).size();
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < 5; ++c) width[c] = std::max(width[c], row[c].size());
    }
    std::string out;
    const auto line = [&](const std::array<std::string, 5>& cells) {
        std::string text;
        for (std::size_t c = 0; c < 5; ++c) {
            text += cells[c];
            if (c < 4) text += std::string(width[c] - cells[c].size() + 2, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    };
    line({kHeads[0], kHeads[1], kHeads[2], kHeads[3], kHeads[4]});
    std::array<std::string, 5> rule;
    for (std::size_t c = 0; c < 5; ++c) rule[c] = std::string(width[c], '-');
    line(rule);
    for (const auto& row : rows) line(row);
    const Counts c = counted(result);
    out += '\n';
    out += std::to_string(c.passed) + " passed, " + std::to_string(c.failed) + " failed, " +
           std::to_string(c.notTested) + " not tested; " + std::to_string(result.calls) +
           " calls in " + seconds(result.took) + "\n";
    out += overallVerdict(result) + "\n";
    return out;
}

}  // namespace tq560::selftest
