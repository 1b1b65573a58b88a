#include <filesystem>
#include <string>
#include <system_error>

#include "application.h"

#if defined(_WIN32)
#include "utf16.h"
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace ui {

// The name a program shows when nothing better is known.
static constexpr const char* kUnknownProgram = "program";

std::string programName() {
#if defined(_WIN32)
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return kUnknownProgram;
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return toUtf8(std::filesystem::path(path).stem().wstring());
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(kUnknownProgram) : exe.stem().string();
#endif
}

}  // namespace ui
