#include "platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tq560::recorder {

const char* const kRealLibraryFileName = "TQ560.real.dll";

std::filesystem::path ownDirectory() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ownDirectory), &self)) {
        return {};
    }
    std::wstring name(32768, L'\0');
    const DWORD n = GetModuleFileNameW(self, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0 || n >= name.size()) return {};
    name.resize(n);
    return std::filesystem::path(name).parent_path();
}

std::optional<std::filesystem::path> recordingFileSetting() {
    const wchar_t* value = _wgetenv(L"TQ560REC_FILE");
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

FileHandle openForAppending(const std::filesystem::path& path, std::string& why) {
    // Not inherited (no security attributes); others may read it meanwhile.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = std::system_category().message(static_cast<int>(GetLastError()));
        return kNoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

void writeAll(FileHandle file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto n = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
        if (!WriteFile(reinterpret_cast<HANDLE>(file), text.data(), n, &written, nullptr) ||
            written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

void closeFile(FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

std::optional<std::uint64_t> fileSize(FileHandle file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(reinterpret_cast<HANDLE>(file), &size)) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

// Pinned: FreeLibrary runs a library's end under the loader's lock, where
// waiting for a thread never ends.
void keepLoaded() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepLoaded), &self);
}

namespace {
bool processEnding = false;
}  // namespace

bool otherThreadsEnded() { return processEnding; }

}  // namespace tq560::recorder

// Told before the library's static objects end (the C runtime runs them
// after this). Pinned, the library leaves only with the program, when Windows
// has ended every other thread already.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) tq560::recorder::processEnding = true;
    return TRUE;
}

namespace tq560::recorder {}  // namespace tq560::recorder
