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

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

}  // namespace

std::string userClockText(const std::string& startTime, std::int64_t sinceStartNs) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    char sign = 0;
    int oh = 0, om = 0;
    if (std::sscanf(startTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c%2d:%2d", &y, &mo, &d, &h, &mi,
                    &s, &ms, &sign, &oh, &om) != 10 ||
        (sign != '+' && sign != '-')) {
        return {};
    }
    // Local time as milliseconds of a day count: the offset stays as it was.
    std::int64_t total = ((daysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60000 + s * 1000 + ms +
                         sinceStartNs / 1000000;
    const std::int64_t dayMs = 86400000;
    std::int64_t days = total / dayMs;
    std::int64_t rest = total % dayMs;
    if (rest < 0) {
        rest += dayMs;
        --days;
    }
    std::int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02lld:%02lld:%02lld.%03lld",
                  static_cast<long long>(year), month, day, static_cast<long long>(rest / 3600000),
                  static_cast<long long>(rest / 60000 % 60),
                  static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
    return text;
}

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
