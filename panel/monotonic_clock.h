// The panel's time source for waits that must end: steady, injectable so a
// test can make time pass without waiting.
#pragma once

#include <chrono>
#include <functional>

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

inline MonotonicClock systemMonotonicClock() {
    return [] { return std::chrono::steady_clock::now(); };
}
