#include "executable.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "win32/utf16.h"

namespace tq560::platform {
namespace {

// The executable's full path; empty when the system does not tell it.
std::wstring executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        // Truncated: a longer path than MAX_PATH.
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::filesystem::path executableDirectory() {
    const std::wstring path = executablePath();
    return path.empty() ? std::filesystem::path() : std::filesystem::path(path).parent_path();
}

std::string programName() {
    const std::wstring path = executablePath();
    return path.empty() ? std::string("program")
                        : toUtf8(std::filesystem::path(path).stem().wstring());
}

}  // namespace tq560::platform
