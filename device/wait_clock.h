// Time for what measures and waits (a slow board's latency, the self-test's
// counter gate): injectable, so that a test moves it by hand and never waits.
#pragma once

#include <chrono>
#include <thread>

namespace tq560 {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time since an arbitrary start.
    virtual std::chrono::nanoseconds now() = 0;
    // A test clock just moves on.
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::nanoseconds now() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleepFor(std::chrono::nanoseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

}  // namespace tq560
