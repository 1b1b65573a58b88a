// The self-test's time: what it measures (the counter's gate) and how it
// waits. A test on the simulated board gives it the board's own clock.
#pragma once

#include "wait_clock.h"

namespace tq560::selftest {

using Pace = tq560::Clock;
using SystemPace = tq560::SteadyClock;

}  // namespace tq560::selftest
