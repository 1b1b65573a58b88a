// Time as the simulated board sees it. The board model never reads a clock
// of its own, so its tests run on a clock they move by hand.
#pragma once

#include "wait_clock.h"

namespace tq560::sim {

using Clock = tq560::Clock;
using SteadyClock = tq560::SteadyClock;

}  // namespace tq560::sim
