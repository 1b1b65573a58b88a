#include "summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "record_line.h"
#include "tq560_contract.h"

namespace tq560::recording {
namespace {

std::string seconds(std::int64_t ns) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(ns / 1000000000),
                  static_cast<long long>(ns % 1000000000));
    return text;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string callText(const CallRecord& call) {
    std::string text;
    appendCallText(text, call);
    return text;
}

// The duration below which `share` of the calls took, repeats counted.
std::int64_t percentile(const std::vector<std::pair<std::int64_t, std::int64_t>>& sorted,
                        std::int64_t total, double share) {
    const auto rank = static_cast<std::int64_t>(share * static_cast<double>(total - 1));
    std::int64_t seen = 0;
    for (const auto& [duration, count] : sorted) {
        seen += count;
        if (seen > rank) return duration;
    }
    return sorted.back().first;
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
    return out;
}

// Each session's facts, under its line when sessions differ; a session that
// says what the last one shown said is not shown again.
std::string sessionsMadeWith(const std::vector<RecordedSession>& sessions) {
    std::vector<const RecordedSession*> shown;
    for (const RecordedSession& s : sessions) {
        SessionHeader facts = s.header;
        facts.board.clear();
        if (madeWith(facts, "").empty()) continue;
        if (!shown.empty()) {
            SessionHeader before = shown.back()->header;
            before.board.clear();
            if (before == facts) continue;
        }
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

struct PerFunction {
    std::int64_t calls = 0;
    std::int64_t failures = 0;
    const RecordedCall* firstFailure = nullptr;
};

}  // namespace

std::string summarize(const Recording& recording) {
    std::string out;
    out += "board: " +
           (recording.board.empty() ? std::string("not named in the recording")
                                    : "\"" + recording.board + "\"") +
           "\n";
    out += sessionsMadeWith(recording.sessions);

    std::array<PerFunction, kContract.size()> functions{};
    std::vector<std::pair<std::int64_t, std::int64_t>> durations;
    std::int64_t total = 0;
    for (const RecordedCall& r : recording.calls) {
        PerFunction& f = functions[static_cast<std::size_t>(r.call.function)];
        f.calls += r.count;
        total += r.count;
        if (r.call.result == -1) {
            f.failures += r.count;
            if (!f.firstFailure) f.firstFailure = &r;
        }
        durations.emplace_back(r.call.durationNs, r.count);
    }
    if (total == 0) return out + "calls: none\n";
    const std::int64_t first = recording.calls.front().call.timeNs;
    const std::int64_t last = recording.calls.back().call.timeNs;
    out += "calls: " + std::to_string(total) + ", from " + seconds(first) + " to " + seconds(last) +
           " (" + seconds(last - first) + " s)\n\n";

    out += "function            calls  failures  first failure\n";
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const PerFunction& f = functions[i];
        if (f.calls == 0) continue;
        std::string name(kContract[i].name);
        name.resize(17, ' ');
        out += name + padded(std::to_string(f.calls), 8) + padded(std::to_string(f.failures), 10);
        if (f.firstFailure) {
            out += "  at " + seconds(f.firstFailure->call.timeNs) + " (line " +
                   std::to_string(f.firstFailure->lineNumber) + ")";
        }
        out += "\n";
    }

    std::sort(durations.begin(), durations.end());
    out += "\ncall durations (s): min " + seconds(durations.front().first) + ", median " +
           seconds(percentile(durations, total, 0.5)) + ", 99th percentile " +
           seconds(percentile(durations, total, 0.99)) + ", max " +
           seconds(durations.back().first) + "\n";

    // From the end of one call to the start of the next; after repeats,
    // whose times are not kept, the gap is not known.
    std::vector<std::pair<std::int64_t, const RecordedCall*>> gaps;
    for (std::size_t i = 1; i < recording.calls.size(); ++i) {
        if (recording.calls[i - 1].count > 1) continue;
        const CallRecord& before = recording.calls[i - 1].call;
        const std::int64_t gap =
            recording.calls[i].call.timeNs - (before.timeNs + before.durationNs);
        if (gap > 0) gaps.emplace_back(gap, &recording.calls[i]);
    }
    std::sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) {
        return a.first > b.first ||
               (a.first == b.first && a.second->lineNumber < b.second->lineNumber);
    });
    if (!gaps.empty()) out += "\nlongest gaps between calls (s):\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(gaps.size(), 3); ++i) {
        out += "  " + seconds(gaps[i].first) + " before line " +
               std::to_string(gaps[i].second->lineNumber) + ": " + callText(gaps[i].second->call) +
               "\n";
    }

    if (!recording.unfinished.empty()) out += "\ncalls that never returned:\n";
    for (const RecordedCall& r : recording.unfinished) {
        std::string started;
        appendStarted(started, r.call);
        out += "  line " + std::to_string(r.lineNumber) + ": " + started + "\n";
    }
    return out;
}

}  // namespace tq560::recording
