// Where the running program is, and what it is called.
#pragma once

#include <filesystem>
#include <string>

namespace tq560::platform {

// Folder of the running executable, or empty when it cannot be told.
std::filesystem::path executableDirectory();

// The executable's file name without extension, in UTF-8; "program" when it
// cannot be told.
std::string programName();

}  // namespace tq560::platform
