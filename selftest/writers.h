// Where the verdicts go: the console's table, JUnit XML, the HTML report.
// The writers know nothing of the board, only the results.
#pragma once

#include <string>

#include "self_test.h"

namespace tq560::selftest {

// What the pages say about the run beside its verdicts.
struct RunFacts {
    std::string when;       // "2027-01-03 09:12:45"
    std::string boardType;  // "TQ560"
    std::string wiring;     // "the loopback cable (built in)" or the file's name
    std::string recording;  // the recording's file name, beside the report
};

// The one-line verdict of the whole run: "PASS: 153 checks passed", ...
std::string overallVerdict(const RunResult& result);

// stage | channel | verdict | figure | limit, then the totals, calls and time.
std::string consoleTable(const RunResult& result);

// One test case per stage and channel (and measure), as test stations and CI
// servers read JUnit; a board that stopped answering is an error of its stage.
std::string junitXml(const RunResult& result, const RunFacts& facts);

// The verdict table first, then each pair's set points against its readings.
// Self-contained: nothing is fetched.
std::string htmlReport(const RunResult& result, const RunFacts& facts);

}  // namespace tq560::selftest
