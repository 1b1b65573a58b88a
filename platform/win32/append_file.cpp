#include "append_file.h"

#include "win32/utf16.h"

namespace tq560::platform {

// The wide API takes any path; the ANSI one only what the system's code page
// can spell.
std::FILE* openForAppending(const std::string& path) {
    return _wfopen(toUtf16(path).c_str(), L"a");
}

}  // namespace tq560::platform
