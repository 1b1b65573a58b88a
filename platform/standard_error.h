// Standard error as the user sees it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tq560::platform {

// Writes `line` (UTF-8, no line feed) and a line feed to standard error, so
// that a console shows its characters as they are.
void writeErrorLine(std::string_view line);

// For a window program, which has no standard error the user can see: from
// now on, every line the process writes to standard error (its board library
// included) is also handed to `show` once the line is complete, on the
// calling thread, from whatever message loop it runs (within a tenth of a
// second). Where standard error is seen anyway this does nothing.
void showErrorOutput(std::function<void(const std::string& line)> show);

// The same for the window programs: each line in a message box of its own,
// with the program's name for a title.
void showErrorOutputInMessageBoxes();

}  // namespace tq560::platform
