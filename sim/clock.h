// Time as the simulated board sees it. The board model never reads a clock
// of its own, so its tests run on a clock they move by hand.
#pragma once

#include <chrono>
#include <thread>

namespace tq560::sim {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time since an arbitrary start.
    virtual std::chrono::nanoseconds now() = 0;
    // The wait of a slow board; a test clock just moves on.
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

}  // namespace tq560::sim
