#include "standard_output.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

#include "executable.h"
#include "win32/utf16.h"

namespace tq560::platform {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A console shows UTF-16 as it is, whatever its code page; it wants CR LF.
void writeToConsole(HANDLE console, std::string_view text) {
    std::wstring wide;
    for (const wchar_t c : toUtf16(text)) {
        if (c == L'\n') wide += L'\r';
        wide += c;
    }
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// A message box wraps its text at its own width, in a proportional font: the
// lines of a paragraph, and an indented description's continued lines, are
// joined for it, so that only the text's own breaks remain.
std::string unwrapped(std::string_view text) {
    std::string joined;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const std::size_t indent = line.find_first_not_of(' ');
        const bool continued = !joined.empty() && joined.back() != '\n' && !line.empty() &&
                               (indent == 0 || indent >= 5) && joined.back() != ':';
        if (continued) {
            joined += ' ';
            line.remove_prefix(indent);
        } else if (!joined.empty() && joined.back() != '\n') {
            joined += '\n';
        }
        joined += line;
        if (line.empty()) joined += '\n';
        start = end + 1;
    }
    return joined;
}

}  // namespace

// A file or a pipe gets the UTF-8 bytes. A window program started from a
// console has no standard output unless it was redirected: it attaches to
// that console (the console's prompt may already be back, since a console
// does not wait for a window program). Started from a menu or Explorer, it
// has none to attach to.
void writeOutput(std::string_view text) {
    std::fflush(stdout);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (isConsole(out)) {
        writeToConsole(out, text);
        return;
    }
    if (out && out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        if (WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (isConsole(console)) {
            writeToConsole(console, text);
            CloseHandle(console);
            return;
        }
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    }
    MessageBoxW(nullptr, toUtf16(unwrapped(text)).c_str(), toUtf16(programName()).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace tq560::platform
