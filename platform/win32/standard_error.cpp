#include "standard_error.h"

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "executable.h"
#include "win32/utf16.h"

namespace tq560::platform {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// How much standard error may hold between two looks at it. A writer never
// waits for room (the pipe does not block), so a flood beyond this is cut
// short rather than stalling the program that writes it.
constexpr DWORD kPipeBytes = 1 << 20;
constexpr UINT kLookEveryMs = 100;

// Standard error, redirected, as the window thread sees it: read and shown on
// that thread, from its message loop. The program keeps the one thread it was
// started with: where 32-bit Wine runs under qemu-i386, window programs whose
// two threads ran at once were lost now and then (see the README).
struct ErrorOutput {
    HANDLE pipe = nullptr;
    HANDLE original = nullptr;  // where standard error went before, or null
    std::function<void(const std::string&)> show;
    std::string partial;              // the start of a line not yet complete
    std::deque<std::string> waiting;  // complete lines not yet shown
    bool showing = false;
};
ErrorOutput* output = nullptr;

// Takes what the pipe holds now, without waiting for more, passes the bytes
// on to the original standard error and queues each complete line.
void takeWhatWasWritten(ErrorOutput& out) {
    char chunk[4096];
    DWORD available = 0;
    while (PeekNamedPipe(out.pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        DWORD n = 0;
        if (!ReadFile(out.pipe, chunk, std::min<DWORD>(available, sizeof chunk), &n, nullptr) ||
            n == 0) {
            return;
        }
        if (out.original) {
            DWORD written = 0;
            WriteFile(out.original, chunk, n, &written, nullptr);
        }
        out.partial.append(chunk, n);
        for (std::size_t end; (end = out.partial.find('\n')) != std::string::npos;) {
            std::string line = out.partial.substr(0, end);
            out.partial.erase(0, end + 1);
            // A text-mode stream writes CR LF, and so may what it was given.
            while (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) out.waiting.push_back(std::move(line));
        }
    }
}

// Showing a line may run a message loop of its own (a message box), which
// comes back here on the next look: that look only reads, so the writer
// never waits for the user, and the lines are shown one at a time, in order.
void CALLBACK lookAtStandardError(HWND, UINT, UINT_PTR, DWORD) {
    ErrorOutput& out = *output;
    takeWhatWasWritten(out);
    if (out.showing) return;
    out.showing = true;
    while (!out.waiting.empty()) {
        const std::string line = std::move(out.waiting.front());
        out.waiting.pop_front();
        out.show(line);
    }
    out.showing = false;
}

// What was written just before the end still reaches the original standard
// error; nobody is left to read a box.
void passOnTheRest() {
    if (output) takeWhatWasWritten(*output);
}

}  // namespace

// A console shows UTF-16 as it is, whatever its code page; a file or a pipe
// gets the UTF-8 bytes.
void writeErrorLine(std::string_view line) {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    std::fflush(stderr);
    if (isConsole(handle)) {
        const std::wstring wide = toUtf16(line) + L"\r\n";
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// A window program's standard error leads nowhere. The C runtime is the
// system's one DLL, shared by the program and its board library, so pointing
// its descriptor 2 at a pipe catches what either of them writes.
void showErrorOutput(std::function<void(const std::string&)> show) {
    if (output) return;  // standard error is redirected once
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, kPipeBytes)) return;
    DWORD noWait = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    SetNamedPipeHandleState(writeEnd, &noWait, nullptr, nullptr);
    // A copy of where standard error went, kept open when the runtime lets
    // go of its own.
    HANDLE original = nullptr;
    const HANDLE current = GetStdHandle(STD_ERROR_HANDLE);
    if (current && current != INVALID_HANDLE_VALUE && GetFileType(current) != FILE_TYPE_UNKNOWN) {
        DuplicateHandle(GetCurrentProcess(), current, GetCurrentProcess(), &original, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
    std::fflush(stderr);
    // Without a console at start the runtime's stderr has no descriptor of
    // its own; reopening gives it one, which then becomes the pipe.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_TEXT);
    if (fd < 0 || !std::freopen("NUL", "w", stderr) || _dup2(fd, _fileno(stderr)) != 0) {
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(writeEnd);
        }
        CloseHandle(readEnd);
        if (original) CloseHandle(original);
        return;
    }
    _close(fd);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
    // Lives as long as the process: the runtime's stderr writes to it to the end.
    output = new ErrorOutput{readEnd, original, std::move(show), {}, {}, false};
    SetTimer(nullptr, 0, kLookEveryMs, lookAtStandardError);
    std::atexit(passOnTheRest);
}

void showErrorOutputInMessageBoxes() {
    showErrorOutput([title = toUtf16(programName())](const std::string& line) {
        MessageBoxW(nullptr, toUtf16(line).c_str(), title.c_str(),
                    MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    });
}

}  // namespace tq560::platform
