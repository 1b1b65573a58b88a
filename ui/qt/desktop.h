// The window programs' application object, or a plain word where no
// desktop can be had.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace ui {

// Exit code of a window program started where no window can be shown.
constexpr int kNoDesktopExitCode = 2;

// Constructs the application object. Where the platform cannot show windows
// (no display to connect to), prints one line naming `program`, saying that
// a desktop is needed and that `consoleProgram` works without one, and ends
// the process with kNoDesktopExitCode instead of the toolkit's abort.
std::unique_ptr<QApplication> applicationOrExit(int& argc, char** argv, const std::string& program,
                                                const std::string& consoleProgram);

}  // namespace ui
