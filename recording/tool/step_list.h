// What the user did, as the tools show it: each step with its time from the
// session's start (the header's start-clock, else the session's first
// line), the control it names and the text the user saw. Timer ticks are
// counted, not listed, since a panel ticks ten times a second. Collected one
// entry at a time; the steps listed are capped, so a day of clicks costs no
// more than a page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recording_reader.h"
#include "step_record.h"

namespace tq560::recording {

// A time from the session's start, "+12.345 s".
std::string sinceStartText(std::int64_t ns);
// `sinceStartNs` after a session's start-time ("2027-01-03T10:15:02.250+08:00")
// on the user's clock, "2027-01-03 10:15:14.595"; empty when the start is
// not a time this reads.
std::string userClockText(const std::string& startTime, std::int64_t sinceStartNs);
// "select 132/1080 "TQ560L"", "scroll 102/1011 code 5 at 585", "key "q"".
std::string stepText(const StepRecord& step);

// The start of each session as the entries go by.
class SessionClock {
public:
    void add(const Entry& entry);
    // `ns` on the machine's clock as time from the session's start.
    std::int64_t sinceStart(std::int64_t ns) const { return start_ ? ns - *start_ : 0; }
    // The session's start on the user's clock, as its header says it.
    const std::string& startTime() const { return startTime_; }

private:
    std::optional<std::int64_t> start_;
    std::string startTime_;
};

class StepList {
public:
    static constexpr std::size_t kListed = 200;

    void add(const Entry& entry);
    bool empty() const { return steps_ == 0; }
    // "steps: ..." and the list, as the summary prints them; empty when the
    // recording holds none.
    std::string text() const;

private:
    SessionClock clock_;
    std::int64_t steps_ = 0;
    std::map<std::int32_t, std::int64_t> ticks_;
    std::vector<std::string> listed_;
    std::int64_t unlisted_ = 0;
};

}  // namespace tq560::recording
