// Waiting for the result of a frequency measurement, which the board reports
// by a state of 0 from TQ560_CNT_RD.
#pragma once

#include <chrono>
#include <cstdint>

#include "device.h"
#include "monotonic_clock.h"

namespace tq560 {

// A measurement lasts about a second; a board that has not finished one
// after five has stopped answering and must not hold a program for ever.
inline constexpr std::chrono::seconds kFrequencyTimeout{5};

struct FrequencyWait {
    std::int32_t reading = 0;  // the last reading: the frequency once finished
    bool timedOut = false;
};

// Reads the counter, at least once and with no pause between reads, until the
// state is 0 or kFrequencyTimeout has passed since `started` (taken when the
// measurement was started).
FrequencyWait waitForFrequency(Device& device, std::int32_t h, const MonotonicClock& clock,
                               std::chrono::steady_clock::time_point started);

}  // namespace tq560
