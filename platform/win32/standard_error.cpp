#include "standard_error.h"

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "executable.h"
#include "win32/utf16.h"

namespace tq560::platform {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// The lines read and not yet shown. Showing one may wait for the user (a
// message box), so reading never waits for showing: a program that writes
// to standard error must not stall on a box nobody has closed yet.
class LineQueue {
public:
    void push(std::string line) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
        }
        ready_.notify_one();
    }
    std::string pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !lines_.empty(); });
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        return line;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
};

// Queues each complete line read from `pipe`, and passes the bytes on to
// `original`, where the process's standard error went before.
void readLines(HANDLE pipe, HANDLE original, const std::shared_ptr<LineQueue>& queue) {
    std::string pending;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &n, nullptr) && n > 0) {
        if (original) {
            DWORD written = 0;
            WriteFile(original, chunk, n, &written, nullptr);
        }
        pending.append(chunk, n);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // A text-mode stream writes CR LF, and so may what it was given.
            while (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) queue->push(std::move(line));
        }
    }
    CloseHandle(pipe);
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
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return;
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
    auto queue = std::make_shared<LineQueue>();
    std::thread(readLines, readEnd, original, queue).detach();
    // Both threads end with the process.
    std::thread([queue, show = std::move(show)] {
        for (;;) show(queue->pop());
    }).detach();
}

void showErrorOutputInMessageBoxes() {
    showErrorOutput([title = toUtf16(programName())](const std::string& line) {
        MessageBoxW(nullptr, toUtf16(line).c_str(), title.c_str(),
                    MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    });
}

}  // namespace tq560::platform
