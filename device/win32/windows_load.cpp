/*
 * Loads a DLL by its full path and words the reason when that fails. loadByFullPath works through
 * a loader passed in, of which systemLoadLibrary is the real one, and leaves the error code of its
 * last attempt. describeLoadFailure takes that code but inspects the file first, because what the
 * file is can explain more than the code.
 */
#include "windows_load.h"

#include <system_error>

#include "dll_header.h"
#include "system_message.h"

namespace tq560 {

HMODULE systemLoadLibrary(const std::wstring& path, DWORD flags, DWORD& error) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, flags);
    // GetLastError is read straight after the load, since a later system call could overwrite it.
    error = module ? ERROR_SUCCESS : GetLastError();
    return module;
}

HMODULE loadByFullPath(const std::filesystem::path& file, const LoadLibraryFn& load, DWORD& error) {
    HMODULE module = load(file.wstring(),
                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32, error);
    // Only a refusal of the flags earns a second attempt, whose error then replaces the first.
    if (!module && error == ERROR_INVALID_PARAMETER) {
        module = load(file.wstring(), LOAD_WITH_ALTERED_SEARCH_PATH, error);
    }
    return module;
}

std::string describeLoadFailure(const std::filesystem::path& file, DWORD error, int programBits) {
    const std::string code = "error " + std::to_string(error);
    const std::u8string fileName = file.filename().u8string();
    const std::string name(fileName.begin(), fileName.end());
    const std::string needs = "this " + std::to_string(programBits) + "-bit program needs a " +
                              std::to_string(programBits) + "-bit " + name;
    // With an error code passed, exists returns false on a failed check rather than throwing, and
    // the system's message is used.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        switch (dllKindOfFile(file)) {
            case DllKind::Empty:
                return code + ": the file is empty, not a Windows DLL";
            case DllKind::NotADll:
                return code + ": the file is not a Windows DLL";
            case DllKind::Dll32:
                if (programBits != 32) return code + ": the file is a 32-bit DLL; " + needs;
                break;
            case DllKind::Dll64:
                if (programBits != 64) return code + ": the file is a 64-bit DLL; " + needs;
                break;
            // An unreadable file or a matching bitness settles nothing, so the error code decides
            // below.
            case DllKind::Unreadable:
                break;
        }
        if (error == ERROR_MOD_NOT_FOUND) {
            return code + ": a DLL that " + name +
                   " itself needs is missing (looked for in its folder and in the Windows "
                   "system folder)";
        }
    }
    const std::string message = platform::systemMessage(error);
    return message.empty() ? code : code + ": " + message;
}

}  // namespace tq560
