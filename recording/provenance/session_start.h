// When a session started, on the user's clock and on the machine's clock
// that the lines' times use, for its header: a user who writes "it failed
// at about 10:15" can then be matched to a line.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "session_header.h"

namespace tq560::provenance {

// "2027-01-03T10:15:02.250+08:00": local time `seconds` with its
// milliseconds, `offsetMinutes` east of UTC.
std::string formatWallClock(std::time_t seconds, int milliseconds, int offsetMinutes);
// How far the local time is ahead of UTC at `seconds`, in minutes.
int utcOffsetMinutes(std::time_t seconds);
// Marks `header` as starting now, on both clocks (`monotonicNs` is the
// machine's clock now), and as a session that may hold steps.
void stampStart(recording::SessionHeader& header, std::int64_t monotonicNs);

}  // namespace tq560::provenance
