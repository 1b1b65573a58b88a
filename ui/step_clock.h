// Work done once, a while from now, on the user-interface thread, also
// while a modal box or dialog runs its own loop: what plays a recording's
// steps runs on it. Each back end implements it with its own timers.
#pragma once

#include <functional>

namespace ui {

void callLater(int delayMs, std::function<void()> work);

}  // namespace ui
