// A program's arguments and the file names among them, in UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tq560::platform {

// The arguments, the program's name first, in UTF-8; on Windows read through
// the wide API, since `argv` is in the system's code page there.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// A UTF-8 file name as the file system takes it.
std::filesystem::path pathFromUtf8(const std::string& name);

}  // namespace tq560::platform
