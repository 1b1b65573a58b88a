#include "step_list.h"

#include <cstdio>

namespace tq560::recording {

std::string sinceStartText(std::int64_t ns) {
    char text[48];
    const std::int64_t ms = (ns < 0 ? -ns : ns) / 1000000;
    std::snprintf(text, sizeof text, "%s%lld.%03lld s", ns < 0 ? "-" : "+",
                  static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return text;
}

namespace {

// The text as the user saw it, in UTF-8; only control bytes escaped.
void appendShown(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string stepText(const StepRecord& step) {
    std::string text = step.kind;
    if (step.kind == "key") {
        text += ' ';
        appendShown(text, step.text);
        return text;
    }
    text += ' ' + std::to_string(step.window) + '/' + std::to_string(step.control);
    if (step.kind == "scroll") {
        text += " code " + std::to_string(step.a) + " at " + std::to_string(step.b);
    } else if (step.kind == "select") {
        text += " entry " + std::to_string(step.a);
    } else if (step.kind == "click" && step.a != 0) {
        text += " checked";
    }
    if (!step.text.empty()) {
        text += ' ';
        appendShown(text, step.text);
    }
    return text;
}

void SessionClock::add(const Entry& entry) {
    switch (entry.kind) {
        case LineKind::Header:
            start_ = entry.line.header.startClockNs;
            startTime_ = entry.line.header.startTime;
            break;
        case LineKind::Call:
        case LineKind::Started:
            if (!start_) start_ = entry.line.call.timeNs;
            break;
        case LineKind::Step:
            if (!start_) start_ = entry.line.step.timeNs;
            break;
        default:
            break;
    }
}

void StepList::add(const Entry& entry) {
    clock_.add(entry);
    if (entry.kind != LineKind::Step) return;
    const StepRecord& step = entry.line.step;
    ++steps_;
    if (step.kind == "timer") {
        ++ticks_[step.control];
        return;
    }
    if (listed_.size() == kListed) {
        ++unlisted_;
        return;
    }
    listed_.push_back("  " + sinceStartText(clock_.sinceStart(step.timeNs)) + "  line " +
                      std::to_string(entry.lineNumber) + ": " + stepText(step));
}

std::string StepList::text() const {
    if (steps_ == 0) return {};
    std::string out = "\nsteps: " + std::to_string(steps_);
    if (!ticks_.empty()) {
        out += " (timer ticks that called the board:";
        bool first = true;
        for (const auto& [id, count] : ticks_) {
            out +=
                (first ? " timer " : ", timer ") + std::to_string(id) + " " + std::to_string(count);
            first = false;
        }
        out += ")";
    }
    out += ", from the session's start:\n";
    for (const std::string& line : listed_) out += line + "\n";
    if (unlisted_ > 0) out += "  ... and " + std::to_string(unlisted_) + " more\n";
    return out;
}

}  // namespace tq560::recording
