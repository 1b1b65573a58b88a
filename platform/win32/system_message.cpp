#include "system_message.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "win32/utf16.h"

namespace tq560::platform {

// Through the wide API: the ANSI one answers in the system's code page (936
// on a Simplified Chinese Windows), which is not UTF-8.
std::string systemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    // One line, whatever the system's text holds.
    for (wchar_t& c : message) {
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    // Without trailing blanks and the closing full stop, Western or CJK.
    while (!message.empty() && (message.back() == L' ' || message.back() == L'\t' ||
                                message.back() == L'.' || message.back() == L'\u3002')) {
        message.pop_back();
    }
    return toUtf8(message);
}

}  // namespace tq560::platform
