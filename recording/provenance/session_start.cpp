#include "session_start.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tq560::provenance {

std::string formatWallClock(std::time_t seconds, int milliseconds, int offsetMinutes) {
    // The local time is UTC moved by the offset, so one conversion serves
    // every platform's C library alike.
    const std::time_t local = seconds + static_cast<std::time_t>(offsetMinutes) * 60;
    const std::tm* t = std::gmtime(&local);
    if (!t) return {};
    const int offset = std::abs(offsetMinutes);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d",
                  t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec,
                  milliseconds, offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

int utcOffsetMinutes(std::time_t seconds) {
    const std::tm* l = std::localtime(&seconds);
    if (!l) return 0;
    const std::tm local = *l;
    const std::tm* g = std::gmtime(&seconds);
    if (!g) return 0;
    const std::tm utc = *g;
    // The two differ by less than a day: a different day is the next or the
    // one before.
    int days = 0;
    if (local.tm_year != utc.tm_year) {
        days = local.tm_year > utc.tm_year ? 1 : -1;
    } else {
        days = local.tm_yday - utc.tm_yday;
    }
    return days * 1440 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
}

void stampStart(recording::SessionHeader& header, std::int64_t monotonicNs) {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const auto seconds = static_cast<std::time_t>(ms / 1000);
    header.startTime =
        formatWallClock(seconds, static_cast<int>(ms % 1000), utcOffsetMinutes(seconds));
    header.startClockNs = monotonicNs;
    header.steps = true;
}

}  // namespace tq560::provenance
