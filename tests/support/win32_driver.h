// Drives a Windows program from another process, as a user's tool would:
// starts it (or attaches to it by the full path of its executable), finds its
// windows by class, reads texts and list cells, clicks buttons, reads pixel
// colours and counts the desktop's bells. Every wait has a deadline; every
// message to the other process has one too, so a hung program fails a test
// instead of stopping it.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tq560::test {

using Clock = std::chrono::steady_clock;

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& text);  // UTF-8

// The calls of a trace file (TQ560SIM_TRACE), each without its time, thread
// and duration ("TQ560_DO(0,1) = 0"); the header line is left out.
std::vector<std::string> traceCalls(const std::wstring& path);

// A check of a driving program, printed at once ("ok: ..." or "FAIL: ...");
// failures are counted for the program's exit code.
bool check(bool ok, const std::string& what);
int& failedChecks();

// Polls until `condition` holds; false once `timeout` has passed first.
bool waitUntil(const std::function<bool()>& condition, Clock::duration timeout);

// One running program of the other side.
class Program {
public:
    using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

    Program() = default;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // Ends a started program that still runs, so that no test leaves one
    // behind; an attached one is left running.
    ~Program();

    // Starts `exe` (a full path) in `workDir`, with this process's environment
    // plus `environment`.
    static Program start(const std::wstring& exe, const std::wstring& workDir,
                         const Environment& environment = {});
    // The newest running process of the executable at this full path (an
    // older one of the same name may still be running elsewhere); waits for
    // it until `timeout`.
    static Program attach(const std::wstring& exe, Clock::duration timeout);

    bool valid() const { return process_ != nullptr; }
    DWORD pid() const { return pid_; }

    // A visible top-level window of this process, of class `cls`, for which
    // `match` holds (any, without `match`); nullptr if there is none.
    HWND window(const wchar_t* cls, const std::function<bool(HWND)>& match = {}) const;
    // The same, waiting for it until `timeout` or until the program ends.
    HWND waitWindow(const wchar_t* cls, const std::function<bool(HWND)>& match,
                    Clock::duration timeout) const;

    // Whether the program ended within `timeout`.
    bool waitExit(Clock::duration timeout) const;
    // The exit code; STILL_ACTIVE while it runs.
    DWORD exitCode() const;

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    bool attached_ = false;
};

// A window's text, read through the window's own process; "<no answer>" if
// it does not answer in time.
std::string text(HWND window);
std::string className(HWND window);
// The texts of the children of class `cls` (a message box's "Static" ones
// hold its message), concatenated.
std::string childTexts(HWND parent, const wchar_t* cls = L"Static");
// The text of a list view cell of another process: the item and its buffer
// must live in that process.
std::string listCell(HWND list, int row, int column);
// Whether listCell can read this list: its process must be of this one's
// bitness (the item is laid out as here), and this process must reach the
// memory of others, which it does not where Wine's 32-bit side runs under an
// emulator (qemu-user): Wine's server, a native program, reaches a process's
// memory at the emulated addresses, not where the emulator keeps them.
bool listCellsReadable(HWND list);

// Clicks a button as the mouse does and returns once its handler has run;
// false if the program did not answer in time.
bool click(HWND button);
// Queues the click and returns at once, for a handler that takes long.
void postClick(HWND button);

// The colour on the screen in the middle of a window.
COLORREF pixelAt(HWND window);

// Bells rung on the test desktop so far (Wine sounds MessageBeep as an X
// bell; the desktop's watcher logs each); -1 without a desktop bell log.
int bellCount();

}  // namespace tq560::test
