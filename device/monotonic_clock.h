// The programs' time source for waits that must end: steady, and injectable
// so that a test can make time pass without waiting.
#pragma once

#include <chrono>
#include <functional>

namespace tq560 {

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

inline MonotonicClock systemMonotonicClock() {
    return [] { return std::chrono::steady_clock::now(); };
}

}  // namespace tq560
