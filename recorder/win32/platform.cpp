#include "platform.h"

#include <windows.h>

#include <cstdlib>
#include <string>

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

std::FILE* openForAppending(const std::filesystem::path& path) {
    // N: not inherited by the program's children.
    return _wfopen(path.c_str(), L"abN");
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
