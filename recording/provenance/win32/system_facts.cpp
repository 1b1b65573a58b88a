/*
 * Asks ntdll for the Windows version, and a file's version resource for its file version, each as
 * dotted text. Where there is no answer, systemName falls back to plain "Windows" and fileVersion
 * to an empty text.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "provenance.h"
#include "win32/utf16.h"

namespace tq560::provenance {

// RtlGetVersion tells the truth: GetVersionEx answers 6.2 to a program
// whose manifest does not name the newest Windows. Under Wine, which a user
// may run the suite on too, its version follows.
std::string systemName() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return "Windows";
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    // Looked up by name at run time: a missing export gives null, which is tested before the call.
    const auto getVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    // The size tells the call which structure it was given, so it is set first.
    info.dwOSVersionInfoSize = sizeof info;
    if (!getVersion || getVersion(&info) != 0) return "Windows";
    std::string name = "Windows " + std::to_string(info.dwMajorVersion) + "." +
                       std::to_string(info.dwMinorVersion) + "." +
                       std::to_string(info.dwBuildNumber);
    using WineVersionFn = const char*(CDECL*)();
    // Wine's ntdll exports this name; on Windows itself the pointer is null and nothing is added.
    const auto wineVersion = reinterpret_cast<WineVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    if (wineVersion) {
        if (const char* version = wineVersion()) name += std::string(" (Wine ") + version + ")";
    }
    return name;
}

std::string fileVersion(const std::filesystem::path& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return {};
    // This will point into data, not to a copy, so data must live until the numbers are read.
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", &value, &length) || !value ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    if (fixed->dwSignature != 0xFEEF04BD) return {};
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

}  // namespace tq560::provenance
