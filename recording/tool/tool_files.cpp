#include "tool_files.h"

#include <filesystem>

namespace tq560::recording {
namespace {

std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

std::ifstream openInput(const std::string& path) {
    return std::ifstream(pathOf(path), std::ios::binary);
}

std::ofstream openOutput(const std::string& path) {
    return std::ofstream(pathOf(path), std::ios::binary | std::ios::trunc);
}

}  // namespace tq560::recording
