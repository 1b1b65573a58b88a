// A recording at a glance, as plain text fit to paste into an issue: calls
// and failures per function, call durations, the longest gaps between calls,
// calls that never returned, and the board. Collected one entry at a time,
// so that the report shows the same figures for a recording of any length.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "recording_parser.h"
#include "recording_reader.h"
#include "tq560_contract.h"

namespace tq560::recording {

// A time or a duration as the recording's lines show it: seconds with nine
// decimals.
std::string secondsText(std::int64_t ns);

struct FunctionFigures {
    std::int64_t calls = 0;
    std::int64_t failures = 0;
    // The first failure's time and line; line 0 when there was none.
    std::int64_t firstFailureNs = 0;
    std::int64_t firstFailureLine = 0;
};

struct DurationFigures {
    std::int64_t min = 0;
    std::int64_t median = 0;
    std::int64_t percentile99 = 0;
    std::int64_t max = 0;
};

// From the end of one call to the start of the call on the next line.
struct Gap {
    std::int64_t ns = 0;
    RecordedCall before;  // the call after the gap
};

class SummaryCollector {
public:
    void add(const Entry& entry);

    // The header's board, else the first board text a TQ560_BoardInfo
    // returned; empty when neither named one.
    const std::string& board() const { return headerBoard_.empty() ? callBoard_ : headerBoard_; }
    std::int64_t calls() const { return total_; }
    std::int64_t firstNs() const { return firstNs_; }
    std::int64_t lastNs() const { return lastNs_; }
    // By index into kContract.
    const std::array<FunctionFigures, kContract.size()>& functions() const { return functions_; }
    // Repeats counted; all zero without calls.
    DurationFigures durations() const;
    // Longest first, three at most; ties in the order of the lines.
    const std::vector<Gap>& longestGaps() const { return gaps_; }
    // Started lines whose call never came back, in the order of the lines.
    const std::vector<RecordedCall>& unfinished() const { return open_; }

    // The summary as `tq560-recording summary` prints it.
    std::string text() const;

    static constexpr std::size_t kExactDurations = 1 << 16;

private:
    void addDuration(std::int64_t ns, std::int64_t calls);

    std::string headerBoard_;
    std::string callBoard_;
    std::int64_t total_ = 0;
    std::int64_t firstNs_ = 0;
    std::int64_t lastNs_ = 0;
    std::array<FunctionFigures, kContract.size()> functions_{};
    // Each duration seen and how many calls took it; past kExactDurations
    // distinct ones, durations to four significant digits, so that the
    // memory stays bounded whatever the recording's length (the minimum and
    // maximum stay exact).
    std::map<std::int64_t, std::int64_t> durations_;
    bool coarse_ = false;
    std::int64_t minDuration_ = 0;
    std::int64_t maxDuration_ = 0;
    std::vector<Gap> gaps_;
    std::vector<RecordedCall> open_;
    bool havePrevious_ = false;
    bool previousRepeated_ = false;
    std::int64_t previousEndNs_ = 0;
};

std::string summarize(const Recording& recording);

}  // namespace tq560::recording
