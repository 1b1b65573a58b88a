// A recording at a glance, as plain text fit to paste into an issue: calls
// and failures per function, call durations, the longest gaps between calls,
// calls that never returned, the board and what the recording was made with.
// Collected one entry at a time, in memory that does not grow with the
// recording's length, so that the summary and the report show the same
// figures for a recording of any length.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "duration_ranks.h"
#include "recording_parser.h"
#include "recording_reader.h"
#include "step_list.h"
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
    void header(const RecordedSession& session);
    void started(const CallRecord& call, std::int64_t line);
    void call(const CallRecord& call, std::int64_t line, std::int64_t count);

    // The first header's board, else the first board text a TQ560_BoardInfo
    // wrote without failing; empty when neither named one.
    const std::string& board() const { return headerBoard_.empty() ? callBoard_ : headerBoard_; }
    std::int64_t calls() const { return total_; }
    std::int64_t firstNs() const { return first_; }
    std::int64_t lastNs() const { return last_; }
    // By index into kContract.
    const std::array<FunctionFigures, kContract.size()>& functions() const { return functions_; }
    // Longest first, three at most; of equal ones the earlier line.
    const std::vector<Gap>& longestGaps() const { return gaps_; }
    // Started lines whose call never came back, in the order of the lines.
    const std::vector<RecordedCall>& unfinished() const { return unfinished_; }

    // Exact, repeats counted; all zero without calls. `replay` gives every
    // call's duration again, should there be too many distinct ones to count
    // (duration_ranks.h); nullopt when it fails.
    std::optional<DurationFigures> durations(const DurationRanks::Replay& replay) const;
    // The summary as `tq560-recording summary` prints it.
    std::optional<std::string> text(const DurationRanks::Replay& replay) const;

private:
    static constexpr std::size_t kGapsShown = 3;
    void keepGap(std::int64_t ns, std::int64_t line, const CallRecord& call);

    std::array<FunctionFigures, kContract.size()> functions_{};
    std::int64_t total_ = 0;
    std::int64_t first_ = 0;
    std::int64_t last_ = 0;
    std::int64_t previousEnd_ = 0;
    std::int64_t previousCount_ = 0;
    DurationRanks durations_;
    std::vector<Gap> gaps_;
    std::vector<RecordedCall> unfinished_;
    std::string headerBoard_;
    std::string callBoard_;
    // A session's header for each time the program ran: a handful.
    std::vector<RecordedSession> sessions_;
    StepList steps_;
};

// The call durations of the recording `in` holds, read again from its start:
// the replay that SummaryCollector's figures may ask for. A line that does
// not parse then is left in `error`.
DurationRanks::Replay durationsReadAgain(std::istream& in, std::optional<ParseError>& error);

std::string summarize(const Recording& recording);

// The same for a recording read as it streams by. `in` is read again from
// its start when the calls have too many distinct durations to count each.
// Nullopt, with `error`, at a line that does not parse.
std::optional<std::string> summarize(std::istream& in, ParseError& error);

}  // namespace tq560::recording
