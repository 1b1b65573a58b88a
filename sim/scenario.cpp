#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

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
    // The digit check comes first because std::from_chars would accept a minus sign and stop
    // quietly at a suffix such as the one in 50Hz.
    if (s.empty() || !std::all_of(s.begin(), s.end(), digit)) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // ec catches values too large for 64 bits; the comparison catches the rest, such as 60001 for
    // a latency.
    if (ec != std::errc() || value > max) return std::nullopt;
    return value;
}

// A signed decimal number of at most 1e6 either way: "-2.5", "40".
std::optional<double> decimal(std::string_view s) {
    const auto allowed = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    if (s.empty() || !std::all_of(s.begin(), s.end(), allowed)) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !(std::fabs(value) <= 1e6)) {
        return std::nullopt;
    }
    return value;
}

// "N:VALUE": a channel or line of at most `maxChannel`, and the text after the colon.
std::optional<std::pair<std::int32_t, std::string_view>> channelAnd(std::string_view s,
                                                                    std::int64_t maxChannel) {
    const auto colon = s.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto channel = number(s.substr(0, colon), maxChannel);
    if (!channel) return std::nullopt;
    return std::pair{static_cast<std::int32_t>(*channel), s.substr(colon + 1)};
}

// outgain=, outoffset=, inoffset=, innoise=: a channel and millivolts or percent.
template <std::size_t N>
bool channelDecimal(std::string_view text, std::array<double, N>& into) {
    const auto parts = channelAnd(text, N - 1);
    if (!parts) return false;
    const auto value = decimal(parts->second);
    if (!value) return false;
    into[static_cast<std::size_t>(parts->first)] = *value;
    return true;
}

bool faultItem(std::string_view key, std::string_view text, Scenario& scenario) {
    constexpr std::int64_t kLastLine = 15;
    if (key == "stuck0" || key == "stuck1") {
        const auto line = number(text, kLastLine);
        if (!line) return false;
        const std::uint32_t bit = 1u << *line;
        scenario.stuckLow = key == "stuck0" ? scenario.stuckLow | bit : scenario.stuckLow & ~bit;
        scenario.stuckHigh = key == "stuck1" ? scenario.stuckHigh | bit : scenario.stuckHigh & ~bit;
    } else if (key == "short") {
        const auto parts = channelAnd(text, kLastLine);
        if (!parts) return false;
        const auto other = number(parts->second, kLastLine);
        if (!other || *other == parts->first) return false;
        // A line is shorted to one other at most: a new short ends an old one.
        for (const std::int64_t line : {static_cast<std::int64_t>(parts->first), *other}) {
            const std::int32_t old = scenario.shortedTo[static_cast<std::size_t>(line)];
            if (old >= 0) scenario.shortedTo[static_cast<std::size_t>(old)] = -1;
        }
        scenario.shortedTo[static_cast<std::size_t>(parts->first)] =
            static_cast<std::int32_t>(*other);
        scenario.shortedTo[static_cast<std::size_t>(*other)] = parts->first;
    } else if (key == "outgain") {
        return channelDecimal(text, scenario.outputGainPercent);
    } else if (key == "outoffset") {
        return channelDecimal(text, scenario.outputOffsetMv);
    } else if (key == "inoffset") {
        return channelDecimal(text, scenario.inputOffsetMv);
    } else if (key == "innoise") {
        if (!channelDecimal(text, scenario.inputNoiseMv)) return false;
        for (double& mv : scenario.inputNoiseMv) mv = std::fabs(mv);
    } else if (key == "deadinput") {
        const auto parts = channelAnd(text, kLastLine);
        if (!parts) return false;
        const auto code = number(parts->second, 4095);
        if (!code) return false;
        scenario.deadInputCode[static_cast<std::size_t>(parts->first)] =
            static_cast<std::int32_t>(*code);
    } else if (key == "loseedges") {
        const auto n = number(text, 2147483647);
        if (!n || *n < 2) return false;
        scenario.loseEdgeEvery = *n;
    } else {
        return false;
    }
    return true;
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
        return faultItem(key, text, scenario);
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
        // Lets doubled and trailing commas pass.
        if (item.empty()) continue;
        if (!apply(item, result.scenario)) {
            return ScenarioParse{Scenario{}, std::string(item)};
        }
    }
    return result;
}

}  // namespace tq560::sim
