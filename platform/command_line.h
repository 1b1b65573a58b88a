// The program's arguments in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace tq560::platform {

// argv[0] onwards. On Windows read through the wide API
// (CommandLineToArgvW), not from main's argv, which is in the system's code
// page and loses what it cannot show; elsewhere argv as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace tq560::platform
