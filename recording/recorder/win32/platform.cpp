#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tq560::recorder {

const char* const kRealLibraryFileName = "TQ560.real.dll";

// Pinned: FreeLibrary runs a library's end under the loader's lock, where
// waiting for a thread never ends.
void keepLoaded() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepLoaded), &self);
}

void overwriteStart(const std::filesystem::path& path, std::string_view text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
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
