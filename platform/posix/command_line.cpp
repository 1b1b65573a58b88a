#include "command_line.h"

namespace tq560::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path pathFromUtf8(const std::string& name) { return name; }

}  // namespace tq560::platform
