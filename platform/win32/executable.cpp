#include "executable.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "win32/utf16.h"

namespace tq560::platform {
namespace {

// The full path of `module` (the executable when null); empty when the
// system does not tell it.
std::wstring modulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        // Truncated: a longer path than MAX_PATH.
        path.resize(path.size() * 2);
    }
}

std::wstring executablePath() { return modulePath(nullptr); }

}  // namespace

std::filesystem::path moduleFile() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&moduleFile), &self)) {
        return {};
    }
    const std::wstring path = modulePath(self);
    return path.empty() ? std::filesystem::path() : std::filesystem::path(path);
}

std::filesystem::path moduleDirectory() { return moduleFile().parent_path(); }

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
