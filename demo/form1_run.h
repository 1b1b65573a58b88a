// Form1 on the desktop until its user closes it, on either toolkit: the
// board opened, the user's steps told to a board library that takes them,
// and a replay's recorded steps played into the form (steps_session.h).
#pragma once

#include <functional>

#include "device_library.h"
#include "form1_window.h"

namespace tq560 {

// `shown` runs once the form is shown, before the event loop (a test drives
// the form from there). Returns the program's exit code.
int runForm1(DeviceLibrary& board, const std::function<void(Form1Window&)>& shown = {});

}  // namespace tq560
