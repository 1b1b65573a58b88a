#include "tool_files.h"

#include "utf8_path.h"

namespace tq560::recording {

std::ifstream openInput(const std::string& path) {
    return std::ifstream(platform::pathFromUtf8(path), std::ios::binary);
}

std::ofstream openOutput(const std::string& path) {
    return std::ofstream(platform::pathFromUtf8(path), std::ios::binary | std::ios::trunc);
}

}  // namespace tq560::recording
