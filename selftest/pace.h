// The self-test's time: what it measures (the counter's gate) and how it
// waits. Injectable, so that a test on a simulated board with a clock of its
// own runs without waiting.
#pragma once

#include <chrono>
#include <thread>

namespace tq560::selftest {

class Pace {
public:
    virtual ~Pace() = default;
    virtual std::chrono::nanoseconds now() = 0;
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
};

class SystemPace final : public Pace {
public:
    std::chrono::nanoseconds now() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleepFor(std::chrono::nanoseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

}  // namespace tq560::selftest
