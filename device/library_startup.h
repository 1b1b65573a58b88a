// What each program does first: bind the board library, or tell the user in
// one line why it cannot.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device_library.h"

namespace tq560 {

// Shows the one-line message in a program's own way (a window program's
// message box); the line has no line feed.
using BindFailureReport = std::function<void(const std::string& line)>;

// The bound library; or nullptr after the line "<program>: <why>" has been
// written to standard error and handed to `alsoShow`, when there is one. The
// caller then ends with kBindFailureExitCode.
std::unique_ptr<DeviceLibrary> bindBoardLibrary(BindBy by, const BindFailureReport& alsoShow = {});

}  // namespace tq560
