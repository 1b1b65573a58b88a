#include "summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "duration_ranks.h"
#include "record_line.h"
#include "recording_reader.h"
#include "tq560_contract.h"

namespace tq560::recording {

std::string secondsText(std::int64_t ns) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(ns / 1000000000),
                  static_cast<long long>(ns % 1000000000));
    return text;
}

namespace {

std::string seconds(std::int64_t ns) { return secondsText(ns); }

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string callText(const CallRecord& call) {
    std::string text;
    appendCallText(text, call);
    return text;
}

// What a session's header says it was made with, one fact a line; empty
// when it says nothing beyond the board.
std::string madeWith(const SessionHeader& header, const std::string& indent) {
    std::string out;
    if (!header.program.empty() || header.bits) {
        out += indent + "program: " + (header.program.empty() ? "not named" : header.program);
        if (header.bits) out += ", " + std::to_string(header.bits) + "-bit";
        out += "\n";
    }
    if (!header.system.empty()) out += indent + "system: " + header.system + "\n";
    if (!header.library.empty() || header.librarySize || !header.librarySha256.empty() ||
        !header.libraryVersion.empty()) {
        out += indent + "board library: " + (header.library.empty() ? "not named" : header.library);
        if (!header.libraryVersion.empty()) out += ", version " + header.libraryVersion;
        if (header.librarySize) out += ", " + std::to_string(*header.librarySize) + " bytes";
        out += "\n";
        if (!header.librarySha256.empty()) {
            out += indent + "  sha256 " + header.librarySha256 + "\n";
        }
    }
    if (!header.recorder.empty())
        out += indent + "recorded by: TQ560 Suite " + header.recorder + "\n";
    if (!header.startTime.empty()) out += indent + "started: " + header.startTime + "\n";
    return out;
}

// What a session was made with, leaving out when it started.
SessionHeader madeWithFacts(const SessionHeader& header) {
    SessionHeader facts = header;
    facts.board.clear();
    facts.startTime.clear();
    facts.startClockNs.reset();
    facts.steps = false;
    return facts;
}

// Each session's facts, under its line when sessions differ; a session that
// says what the last one shown said is not shown again.
std::string sessionsMadeWith(const std::vector<RecordedSession>& sessions) {
    std::vector<const RecordedSession*> shown;
    for (const RecordedSession& s : sessions) {
        const SessionHeader facts = madeWithFacts(s.header);
        if (madeWith(facts, "").empty()) continue;
        if (!shown.empty() && madeWithFacts(shown.back()->header) == facts) continue;
        shown.push_back(&s);
    }
    if (shown.size() == 1) return madeWith(shown.front()->header, "");
    std::string out;
    for (const RecordedSession* s : shown) {
        out +=
            "session at line " + std::to_string(s->lineNumber) + ":\n" + madeWith(s->header, "  ");
    }
    return out;
}

}  // namespace

void SummaryCollector::add(const Entry& entry) {
    steps_.add(entry);
    switch (entry.kind) {
        case LineKind::Header:
            header({entry.line.header, entry.line.version, entry.lineNumber});
            break;
        case LineKind::Started:
            started(entry.line.call, entry.lineNumber);
            break;
        case LineKind::Call:
            call(entry.line.call, entry.lineNumber, entry.count);
            break;
        default:
            break;
    }
}

void SummaryCollector::header(const RecordedSession& session) {
    if (headerBoard_.empty()) headerBoard_ = session.header.board;
    sessions_.push_back(session);
}

void SummaryCollector::started(const CallRecord& call, std::int64_t line) {
    unfinished_.push_back({call, line, 1});
}

void SummaryCollector::call(const CallRecord& call, std::int64_t line, std::int64_t count) {
    // The call that a started line announced has returned.
    if (!unfinished_.empty()) {
        const auto announced =
            std::find_if(unfinished_.begin(), unfinished_.end(), [&](const RecordedCall& u) {
                return u.call.thread == call.thread && u.call.timeNs == call.timeNs &&
                       u.call.function == call.function;
            });
        if (announced != unfinished_.end()) unfinished_.erase(announced);
    }
    if (callBoard_.empty() && call.written == Written::Text && call.result != -1) {
        callBoard_ = call.text;
    }

    FunctionFigures& f = functions_[static_cast<std::size_t>(call.function)];
    f.calls += count;
    total_ += count;
    if (call.result == -1) {
        if (f.failures == 0) {
            f.firstFailureNs = call.timeNs;
            f.firstFailureLine = line;
        }
        f.failures += count;
    }
    durations_.add(call.durationNs, count);

    if (total_ == count) first_ = call.timeNs;
    // From the end of one call to the start of the next; after repeats,
    // whose times are not kept, the gap is not known.
    if (total_ != count && previousCount_ == 1) {
        const std::int64_t gap = call.timeNs - previousEnd_;
        if (gap > 0) keepGap(gap, line, call);
    }
    last_ = call.timeNs;
    previousEnd_ = call.timeNs + call.durationNs;
    previousCount_ = count;
}

void SummaryCollector::keepGap(std::int64_t ns, std::int64_t line, const CallRecord& call) {
    if (gaps_.size() == kGapsShown && ns <= gaps_.back().ns) return;
    const auto at =
        std::find_if(gaps_.begin(), gaps_.end(), [&](const Gap& g) { return ns > g.ns; });
    gaps_.insert(at, Gap{ns, RecordedCall{call, line, 1}});
    if (gaps_.size() > kGapsShown) gaps_.pop_back();
}

std::optional<DurationFigures> SummaryCollector::durations(
    const DurationRanks::Replay& replay) const {
    if (total_ == 0) return DurationFigures{};
    const std::vector<std::int64_t> ranks = durations_.at({0.5, 0.99}, replay);
    if (ranks.size() != 2) return std::nullopt;
    return DurationFigures{durations_.min(), ranks[0], ranks[1], durations_.max()};
}

std::optional<std::string> SummaryCollector::text(const DurationRanks::Replay& replay) const {
    std::string out;
    out += "board: " +
           (board().empty() ? std::string("not named in the recording") : "\"" + board() + "\"") +
           "\n";
    out += sessionsMadeWith(sessions_);
    if (total_ == 0) return out + "calls: none\n";
    out += "calls: " + std::to_string(total_) + ", from " + seconds(first_) + " to " +
           seconds(last_) + " (" + seconds(last_ - first_) + " s)\n\n";

    out += "function            calls  failures  first failure\n";
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        const FunctionFigures& f = functions_[i];
        if (f.calls == 0) continue;
        std::string name(kContract[i].name);
        name.resize(17, ' ');
        out += name + padded(std::to_string(f.calls), 8) + padded(std::to_string(f.failures), 10);
        if (f.failures > 0) {
            out += "  at " + seconds(f.firstFailureNs) + " (line " +
                   std::to_string(f.firstFailureLine) + ")";
        }
        out += "\n";
    }

    const std::optional<DurationFigures> d = durations(replay);
    if (!d) return std::nullopt;
    out += "\ncall durations (s): min " + seconds(d->min) + ", median " + seconds(d->median) +
           ", 99th percentile " + seconds(d->percentile99) + ", max " + seconds(d->max) + "\n";

    if (!gaps_.empty()) out += "\nlongest gaps between calls (s):\n";
    for (const Gap& gap : gaps_) {
        out += "  " + seconds(gap.ns) + " before line " + std::to_string(gap.before.lineNumber) +
               ": " + callText(gap.before.call) + "\n";
    }

    if (!unfinished_.empty()) out += "\ncalls that never returned:\n";
    for (const RecordedCall& u : unfinished_) {
        std::string started;
        appendStarted(started, u.call);
        out += "  line " + std::to_string(u.lineNumber) + ": " + started + "\n";
    }
    out += steps_.text();
    return out;
}

DurationRanks::Replay durationsReadAgain(std::istream& in, std::optional<ParseError>& error) {
    return [&in, &error](const auto& each) {
        in.clear();
        in.seekg(0);
        RecordingReader reader(in);
        Entry entry;
        while (reader.next(entry)) {
            if (entry.kind == LineKind::Call) each(entry.line.call.durationNs, entry.count);
        }
        error = reader.error();
        return !error && (in.good() || in.eof());
    };
}

std::string summarize(const Recording& recording) {
    SummaryCollector summary;
    for (const RecordedSession& s : recording.sessions) summary.header(s);
    for (const RecordedCall& r : recording.calls) summary.call(r.call, r.lineNumber, r.count);
    for (const RecordedCall& r : recording.unfinished) summary.started(r.call, r.lineNumber);
    return *summary.text([&](const auto& each) {
        for (const RecordedCall& r : recording.calls) each(r.call.durationNs, r.count);
        return true;
    });
}

std::optional<std::string> summarize(std::istream& in, ParseError& error) {
    SummaryCollector summary;
    RecordingReader reader(in);
    for (Entry entry; reader.next(entry);) summary.add(entry);
    if (reader.error()) {
        error = *reader.error();
        return std::nullopt;
    }
    std::optional<ParseError> again;
    auto text = summary.text(durationsReadAgain(in, again));
    if (!text) error = again ? *again : ParseError{0, "the file could not be read again"};
    return text;
}

}  // namespace tq560::recording
