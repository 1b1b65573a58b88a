#include "scenario.h"

#include <algorithm>
#include <charconv>

namespace tq560::sim {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Plain decimal digits only: no sign, no blanks, no suffix.
std::optional<std::int64_t> number(std::string_view s, std::int64_t max) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (s.empty() || !std::all_of(s.begin(), s.end(), digit)) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || value > max) return std::nullopt;
    return value;
}

// Applies one item; false when it is not one we know.
bool apply(std::string_view item, Scenario& scenario) {
    const auto eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    if (eq == std::string_view::npos) {
        if (key == "noboard") {
            scenario.noBoard = true;
        } else if (key == "scanfail") {
            scenario.scanFails = true;
        } else if (key == "nosignal") {
            scenario.frequencyHz = 0;
        } else if (key == "freqhang") {
            scenario.frequencyHangs = true;
        } else if (key == "timing") {
            scenario.replayTiming = true;
        } else if (key == "byhand") {
            scenario.replayByHand = true;
        } else {
            return false;
        }
        return true;
    }
    const std::string_view text = item.substr(eq + 1);
    constexpr std::int64_t kInt32Max = 2147483647;
    if (key == "overflow") {
        const auto n = number(text, kInt32Max);
        if (!n) return false;
        scenario.counterCapacity = *n;
    } else if (key == "freq") {
        const auto n = number(text, kMaxFrequencyHz);
        if (!n) return false;
        scenario.frequencyHz = *n;
    } else if (key == "dead") {
        const auto n = number(text, kInt32Max);
        if (!n) return false;
        scenario.deadAfterCalls = *n;
    } else if (key == "boardinfo") {
        // A result of the maker's library may be negative.
        const bool negative = !text.empty() && text.front() == '-';
        const auto n = number(negative ? text.substr(1) : text, kInt32Max + 1);
        if (!n || (!negative && *n > kInt32Max)) return false;
        scenario.boardInfoResult = static_cast<std::int32_t>(negative ? -*n : *n);
    } else if (key == "replay") {
        if (text.empty()) return false;
        scenario.replayFile = std::string(text);
    } else if (key == "speed") {
        const auto n = number(text, kMaxReplaySpeed);
        if (!n || *n < 1) return false;
        scenario.replaySpeed = *n;
    } else if (key == "latency") {
        const auto n = number(text, kMaxLatencyMs);
        if (!n) return false;
        scenario.latency = std::chrono::milliseconds(*n);
    } else {
        return false;
    }
    return true;
}

}  // namespace

ScenarioParse parseScenario(std::string_view text) {
    ScenarioParse result;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        if (!apply(item, result.scenario)) {
            return ScenarioParse{Scenario{}, std::string(item)};
        }
    }
    return result;
}

}  // namespace tq560::sim
