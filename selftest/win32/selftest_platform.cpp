/*
 * Answers the platform questions with Win32 calls, turning UTF-8 text into UTF-16 for the message
 * box.
 */
#include "selftest_platform.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "win32/utf16.h"

namespace tq560::selftest {

bool progressShown() {
    DWORD mode = 0;
    // GetConsoleMode fails on a handle that is not a console, so progress is off when standard
    // error goes to a file or a pipe.
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void showVerdictBox(const std::string& text, bool failed) {
    // Does not return until the user closes the box, so whatever the caller does next waits for
    // that.
    MessageBoxW(nullptr, platform::toUtf16(text).c_str(), L"tq560-selftest",
                MB_OK | MB_SETFOREGROUND | (failed ? MB_ICONWARNING : MB_ICONINFORMATION));
}

bool openInBrowser(const std::filesystem::path& page) {
    // ShellExecuteW's result above 32 is success.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", page.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace tq560::selftest
