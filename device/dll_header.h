// What a file that should be a Windows DLL is, told from its header: a
// library that fails to load is often no DLL at all (an empty file, a saved
// web page) or one for the other architecture.
#pragma once

#include <filesystem>
#include <string_view>

namespace tq560 {

enum class DllKind {
    Unreadable,  // cannot be opened or read
    Empty,
    NotADll,  // no Windows executable header, or a program rather than a DLL
    Dll32,
    Dll64,
};

// The kind from the file's first bytes (the DOS header and what it points to).
DllKind dllKindOf(std::string_view header);
// The kind of the file at `file`.
DllKind dllKindOfFile(const std::filesystem::path& file);

}  // namespace tq560
