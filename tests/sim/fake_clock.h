// A clock the test moves by hand; a board's wait moves it too.
#pragma once

#include "clock.h"

namespace tq560::test {

class FakeClock final : public sim::Clock {
public:
    std::chrono::nanoseconds time{0};
    std::chrono::nanoseconds slept{0};

    std::chrono::nanoseconds now() override { return time; }
    void sleepFor(std::chrono::nanoseconds duration) override {
        time += duration;
        slept += duration;
    }
};

}  // namespace tq560::test
