#include "executable.h"

#include <dlfcn.h>

#include <system_error>

namespace tq560::platform {

std::filesystem::path executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path moduleFile() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&moduleFile), &info) || !info.dli_fname) return {};
    std::error_code ec;
    const auto file = std::filesystem::absolute(info.dli_fname, ec);
    return ec ? std::filesystem::path() : file;
}

std::filesystem::path moduleDirectory() { return moduleFile().parent_path(); }

std::string programName() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // stem() drops the last extension only: "panel.v1.bin" gives "panel.v1".
    return ec ? std::string("program") : exe.stem().string();
}

}  // namespace tq560::platform
