// Standard output as the user sees it.
#pragma once

#include <string_view>

namespace tq560::platform {

// Writes `text` (UTF-8, its own line feeds) to standard output, so that a
// console shows its characters as they are. A window program on Windows,
// which has no standard output of its own when started from a console,
// writes to the console it was started from, and where there is none shows
// the text in a message box with the program's name for a title.
void writeOutput(std::string_view text);

}  // namespace tq560::platform
