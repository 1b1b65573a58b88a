#include "frequency_wait.h"

namespace tq560 {

FrequencyWait waitForFrequency(Device& device, std::int32_t h, const MonotonicClock& clock,
                               std::chrono::steady_clock::time_point started) {
    const auto deadline = started + kFrequencyTimeout;
    std::int32_t state = 0;
    FrequencyWait result;
    do {
        result.reading = device.TQ560_CNT_RD(h, &state);
        // The clock is read only while the board is still measuring.
        result.timedOut = state != 0 && clock() >= deadline;
    } while (state != 0 && !result.timedOut);
    return result;
}

}  // namespace tq560
