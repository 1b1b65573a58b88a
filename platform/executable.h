// Where the running program is, and what it is called.
#pragma once

#include <filesystem>
#include <string>

namespace tq560::platform {

// Folder of the running executable, or empty when it cannot be told.
std::filesystem::path executableDirectory();

// Folder of the program or library that holds this code: a board library
// built with it names its own folder, not its program's. Empty when it
// cannot be told.
std::filesystem::path moduleDirectory();

// The executable's file name without extension, in UTF-8; "program" when it
// cannot be told.
std::string programName();

}  // namespace tq560::platform
