// Where the running program is, and what it is called.
#pragma once

#include <filesystem>
#include <string>

namespace tq560::platform {

// Folder of the running executable, or empty when it cannot be told.
std::filesystem::path executableDirectory();

// The file of the program or library that holds this code: a board library
// built with it names itself, not its program. Empty when it cannot be told.
std::filesystem::path moduleFile();
// Its folder.
std::filesystem::path moduleDirectory();

// The executable's file name without extension, in UTF-8; "program" when it
// cannot be told.
std::string programName();

}  // namespace tq560::platform
