// Loading TQ560.dll on Windows by its full path, and telling the user in
// plain words why it did not load.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tq560 {

// LoadLibraryExW, or a stand-in for it in tests: the module, or nullptr with
// `error` set to the system's error code.
using LoadLibraryFn = std::function<HMODULE(const std::wstring& path, DWORD flags, DWORD& error)>;

// The system's loader.
HMODULE systemLoadLibrary(const std::wstring& path, DWORD flags, DWORD& error);

// Loads `file` (a full path). The library's own dependencies come from its
// folder or the system's, never from the current directory or PATH. Windows
// 7 without update KB2533623 knows neither flag for that and refuses them
// (ERROR_INVALID_PARAMETER): there the file is loaded once more with
// LOAD_WITH_ALTERED_SEARCH_PATH, which also searches the library's folder
// first. On failure returns nullptr and sets `error`.
HMODULE loadByFullPath(const std::filesystem::path& file, const LoadLibraryFn& load, DWORD& error);

// Why `file` did not load, on one line, for a program built for
// `programBits` (32 or 64): what the file is when it is not a DLL this
// program can load, the missing dependency when the file is there but one of
// its own DLLs is not, otherwise the system's message.
std::string describeLoadFailure(const std::filesystem::path& file, DWORD error, int programBits);

}  // namespace tq560
