#include "summary.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "record_line.h"

namespace tq560::recording {
namespace {

constexpr std::size_t kGapsShown = 3;

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string callText(const CallRecord& call) {
    std::string text;
    appendCallText(text, call);
    return text;
}

// `ns` to four significant digits.
std::int64_t coarsened(std::int64_t ns) {
    std::int64_t unit = 1;
    while (ns / unit >= 10000) unit *= 10;
    return ns / unit * unit;
}

// The duration below which `share` of the calls took, repeats counted.
std::int64_t percentile(const std::map<std::int64_t, std::int64_t>& durations, std::int64_t total,
                        double share) {
    const auto rank = static_cast<std::int64_t>(share * static_cast<double>(total - 1));
    std::int64_t seen = 0;
    for (const auto& [duration, count] : durations) {
        seen += count;
        if (seen > rank) return duration;
    }
    return durations.rbegin()->first;
}

}  // namespace

std::string secondsText(std::int64_t ns) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(ns / 1000000000),
                  static_cast<long long>(ns % 1000000000));
    return text;
}

void SummaryCollector::add(const Entry& entry) {
    const Line& line = entry.line;
    if (entry.kind == LineKind::Header) {
        if (headerBoard_.empty()) headerBoard_ = line.board;
        return;
    }
    if (entry.kind == LineKind::Started) {
        open_.push_back({line.call, entry.lineNumber, 1});
        return;
    }
    if (entry.kind != LineKind::Call) return;
    const CallRecord& call = line.call;
    // The call that a started line announced has returned.
    const auto announced = std::find_if(open_.begin(), open_.end(), [&](const RecordedCall& u) {
        return u.call.thread == call.thread && u.call.timeNs == call.timeNs &&
               u.call.function == call.function;
    });
    if (announced != open_.end()) open_.erase(announced);
    if (callBoard_.empty() && call.written == Written::Text && call.result == 0) {
        callBoard_ = call.text;
    }

    if (total_ == 0) firstNs_ = call.timeNs;
    lastNs_ = call.timeNs;
    total_ += entry.count;
    FunctionFigures& f = functions_.at(static_cast<std::size_t>(call.function));
    f.calls += entry.count;
    if (call.result == -1) {
        if (f.failures == 0) {
            f.firstFailureNs = call.timeNs;
            f.firstFailureLine = entry.lineNumber;
        }
        f.failures += entry.count;
    }
    addDuration(call.durationNs, entry.count);

    // After repeats, whose times are not kept, the gap is not known.
    if (havePrevious_ && !previousRepeated_) {
        const std::int64_t gap = call.timeNs - previousEndNs_;
        if (gap > 0 && (gaps_.size() < kGapsShown || gap > gaps_.back().ns)) {
            const auto at = std::upper_bound(gaps_.begin(), gaps_.end(), gap,
                                             [](std::int64_t g, const Gap& x) { return g > x.ns; });
            gaps_.insert(at, Gap{gap, {call, entry.lineNumber, entry.count}});
            if (gaps_.size() > kGapsShown) gaps_.pop_back();
        }
    }
    havePrevious_ = true;
    previousRepeated_ = entry.count > 1;
    previousEndNs_ = call.timeNs + call.durationNs;
}

void SummaryCollector::addDuration(std::int64_t ns, std::int64_t calls) {
    minDuration_ = durations_.empty() ? ns : std::min(minDuration_, ns);
    maxDuration_ = durations_.empty() ? ns : std::max(maxDuration_, ns);
    if (!coarse_ && durations_.size() >= kExactDurations && !durations_.count(ns)) {
        coarse_ = true;
        std::map<std::int64_t, std::int64_t> coarse;
        for (const auto& [duration, count] : durations_) coarse[coarsened(duration)] += count;
        durations_ = std::move(coarse);
    }
    durations_[coarse_ ? coarsened(ns) : ns] += calls;
}

DurationFigures SummaryCollector::durations() const {
    if (durations_.empty()) return {};
    // Coarse keys may lie a little below the exact minimum.
    auto within = [&](std::int64_t ns) { return std::clamp(ns, minDuration_, maxDuration_); };
    return {minDuration_, within(percentile(durations_, total_, 0.5)),
            within(percentile(durations_, total_, 0.99)), maxDuration_};
}

std::string SummaryCollector::text() const {
    std::string out;
    out += "board: " +
           (board().empty() ? std::string("not named in the recording") : "\"" + board() + "\"") +
           "\n";
    if (total_ == 0) return out + "calls: none\n";
    out += "calls: " + std::to_string(total_) + ", from " + secondsText(firstNs_) + " to " +
           secondsText(lastNs_) + " (" + secondsText(lastNs_ - firstNs_) + " s)\n\n";

    out += "function            calls  failures  first failure\n";
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        const FunctionFigures& f = functions_[i];
        if (f.calls == 0) continue;
        std::string name(kContract[i].name);
        name.resize(17, ' ');
        out += name + padded(std::to_string(f.calls), 8) + padded(std::to_string(f.failures), 10);
        if (f.failures > 0) {
            out += "  at " + secondsText(f.firstFailureNs) + " (line " +
                   std::to_string(f.firstFailureLine) + ")";
        }
        out += "\n";
    }

    const DurationFigures d = durations();
    out += "\ncall durations (s): min " + secondsText(d.min) + ", median " + secondsText(d.median) +
           ", 99th percentile " + secondsText(d.percentile99) + ", max " + secondsText(d.max) +
           "\n";

    if (!gaps_.empty()) out += "\nlongest gaps between calls (s):\n";
    for (const Gap& gap : gaps_) {
        out += "  " + secondsText(gap.ns) + " before line " +
               std::to_string(gap.before.lineNumber) + ": " + callText(gap.before.call) + "\n";
    }

    if (!open_.empty()) out += "\ncalls that never returned:\n";
    for (const RecordedCall& r : open_) {
        std::string started;
        appendStarted(started, r.call);
        out += "  line " + std::to_string(r.lineNumber) + ": " + started + "\n";
    }
    return out;
}

std::string summarize(const Recording& recording) {
    SummaryCollector collector;
    Entry entry;
    entry.kind = LineKind::Header;
    entry.line.board = recording.board;
    collector.add(entry);
    entry.kind = LineKind::Call;
    for (const RecordedCall& r : recording.calls) {
        entry.line.call = r.call;
        entry.lineNumber = r.lineNumber;
        entry.count = r.count;
        collector.add(entry);
    }
    // After every call, so that none of them is taken for its return.
    entry.kind = LineKind::Started;
    for (const RecordedCall& r : recording.unfinished) {
        entry.line.call = r.call;
        entry.lineNumber = r.lineNumber;
        entry.count = 1;
        collector.add(entry);
    }
    return collector.text();
}

}  // namespace tq560::recording
