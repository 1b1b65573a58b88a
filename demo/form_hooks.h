// What the form takes from its surroundings besides the board: the beep and
// the clock, so that a test can count the one and drive the other.
#pragma once

#include <chrono>
#include <functional>

#include "monotonic_clock.h"

namespace tq560 {

struct FormHooks {
    using Clock = std::chrono::steady_clock;

    // Empty: the platform's default beep.
    std::function<void()> beep;
    // Empty: the steady clock. Only the frequency measurement's time limit
    // reads it.
    MonotonicClock now;
};

}  // namespace tq560
