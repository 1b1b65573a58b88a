#include "environment.h"

#include <cstdlib>

#include "win32/utf16.h"

namespace tq560::platform {

// The C runtime's narrow environment is in the system's code page (936 on a
// Simplified Chinese Windows); the wide one holds the variable as it was set.
std::optional<std::string> environmentVariable(const char* name) {
    const wchar_t* value = _wgetenv(toUtf16(name).c_str());
    if (!value) return std::nullopt;
    return toUtf8(value);
}

}  // namespace tq560::platform
