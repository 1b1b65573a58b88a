/*
 * Starts or attaches to Windows programs and works their windows from outside: it finds windows by
 * class, reads texts and list cells, clicks buttons and samples pixels. A Program owns a process
 * handle, and its process id limits the window search. Messages that need an answer are sent with
 * a time limit, and waits for a condition poll through waitUntil. Check results are printed at
 * once, and the failures add up in one counter for the whole process.
 */
#include "win32_driver.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>

#include "win32/utf16.h"
// After windows.h, which it builds on.
#include <commctrl.h>
#include <tlhelp32.h>

namespace tq560::test {
namespace {

// How long another process may take to answer one message: generous, since
// an emulated 32-bit Wine answers slowly on a loaded machine. A program busy
// for seconds is waited for, not taken for hung: under emulation its window
// thread can go seconds without looking at its messages.
constexpr UINT kAnswerMs = 60000;

// Makes two spellings of a path comparable: first absolute, then with short names such as PROGRA~1
// written out. Each step that fails keeps the path it had. Both calls return the needed size when
// the buffer is too small, hence the upper bounds.
std::wstring normalPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
    std::wstring result = n > 0 && n < MAX_PATH * 4 ? std::wstring(full, n) : path;
    wchar_t longer[MAX_PATH * 4];
    const DWORD m = GetLongPathNameW(result.c_str(), longer, MAX_PATH * 4);
    if (m > 0 && m < MAX_PATH * 4) result.assign(longer, m);
    return result;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    // The TRUE ignores case, and the comparison does not depend on the locale.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring imageOf(HANDLE process) {
    wchar_t image[MAX_PATH * 4];
    // Goes in as the buffer's capacity and comes back as the length without the NUL.
    DWORD n = MAX_PATH * 4;
    if (!QueryFullProcessImageNameW(process, 0, image, &n)) return {};
    return std::wstring(image, n);
}

// Joins the two 32-bit halves so that times compare as one number. If the call fails, the zeroed
// fields give 0, older than any real process.
ULONGLONG creationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Carries the search through the single LPARAM of EnumWindows. It lives on the caller's stack,
// which is enough because the enumeration ends before the call returns.
struct WindowSearch {
    DWORD pid;
    const wchar_t* cls;
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND h, LPARAM p) {
    auto& s = *reinterpret_cast<WindowSearch*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    // TRUE means go on to the next window; only a full match returns FALSE and stops the
    // enumeration.
    if (owner != s.pid || !IsWindowVisible(h) || className(h) != narrow(s.cls)) return TRUE;
    // An empty function accepts any window; calling it would throw.
    if (*s.match && !(*s.match)(h)) return TRUE;
    s.found = h;
    return FALSE;
}

struct ChildTexts {
    std::string cls;
    std::string texts;
};

BOOL CALLBACK collectChildText(HWND h, LPARAM p) {
    auto& c = *reinterpret_cast<ChildTexts*>(p);
    if (className(h) == c.cls) c.texts += text(h);
    return TRUE;
}

}  // namespace

std::wstring widen(const std::string& s) { return tq560::platform::toUtf16(s); }

std::string narrow(const std::wstring& w) { return tq560::platform::toUtf8(w); }

std::vector<std::string> traceCalls(const std::wstring& path) {
    std::vector<std::string> lines;
    std::ifstream in(path.c_str());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The header holds no call, and appended runs can put one in mid-file.
        if (line.rfind("tq560-recording ", 0) == 0) continue;
        // Call lines start with their time. Others, such as "(the line above repeated once more)",
        // stay whole.
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            // "<start> t<thread> <duration> <call>"
            std::size_t at = 0;
            // Finds the third space: "1.000000000 t1 0.000100000 TQ560_OpenDevice(0) = 0" becomes
            // "TQ560_OpenDevice(0) = 0". With fewer spaces the line is kept unchanged.
            for (int field = 0; field < 3 && at != std::string::npos; ++field) {
                at = line.find(' ', at + 1);
            }
            if (at != std::string::npos) line.erase(0, at + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

int& failedChecks() {
    static int failures = 0;
    return failures;
}

bool check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    // Brings the line out even if the test hangs or is ended later.
    std::fflush(stdout);
    if (!ok) ++failedChecks();
    return ok;
}

bool waitUntil(const std::function<bool()>& condition, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Tested before the deadline, so a timeout of zero still gets one try. A condition that
        // itself takes long is not cut short.
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Leaves the other object without a handle, so its destructor does nothing and the process has one
// owner.
Program::Program(Program&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      pid_(std::exchange(other.pid_, 0)),
      attached_(other.attached_) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        // Takes over the present process and lets it go at the end of this block: closed, and
        // ended first if it was started here.
        Program old(std::move(*this));
        process_ = std::exchange(other.process_, nullptr);
        pid_ = std::exchange(other.pid_, 0);
        attached_ = other.attached_;
    }
    return *this;
}

Program::~Program() {
    if (!process_) return;
    // A wait of 0 ms only asks whether the process still runs.
    if (!attached_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 99);
        // TerminateProcess returns before the process is gone, so wait for the end, at most five
        // seconds.
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

Program Program::start(const std::wstring& exe, const std::wstring& workDir,
                       const Environment& environment) {
    for (const auto& [name, value] : environment) {
        // Set in this process, because the child inherits its environment. The values therefore
        // remain for programs started later.
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Program program;
    // If this fails, the returned Program holds no process handle.
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       workDir.c_str(), &si, &pi)) {
        CloseHandle(pi.hThread);
        program.process_ = pi.hProcess;
        program.pid_ = pi.dwProcessId;
    }
    return program;
}

// Polls the process list until a running process with this image path turns up, and picks the one
// created last if there are several.
Program Program::attach(const std::wstring& exe, Clock::duration timeout) {
    const std::wstring wanted = normalPath(exe);
    Program newest;
    ULONGLONG newestTime = 0;
    waitUntil(
        [&] {
            HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            if (snapshot == INVALID_HANDLE_VALUE) return false;
            PROCESSENTRY32W entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Process32FirstW(snapshot, &entry); more;
                 more = Process32NextW(snapshot, &entry)) {
                HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE |
                                                 PROCESS_TERMINATE | PROCESS_VM_OPERATION |
                                                 PROCESS_VM_READ | PROCESS_VM_WRITE,
                                             FALSE, entry.th32ProcessID);
                // Processes that do not grant these rights are passed over.
                if (!process) continue;
                const ULONGLONG created = creationTime(process);
                // A process that has ended can still be listed while someone holds a handle to it;
                // the zero wait rules it out.
                if (samePath(normalPath(imageOf(process)), wanted) &&
                    WaitForSingleObject(process, 0) == WAIT_TIMEOUT &&
                    (!newest.valid() || created > newestTime)) {
                    Program found;
                    found.process_ = process;
                    found.pid_ = entry.th32ProcessID;
                    // Must be set before the move: when a newer match replaces this one, its
                    // destructor then closes the handle without ending the process.
                    found.attached_ = true;
                    newest = std::move(found);
                    newestTime = created;
                } else {
                    CloseHandle(process);
                }
            }
            CloseHandle(snapshot);
            return newest.valid();
        },
        timeout);
    // An attached program is not ours to end.
    newest.attached_ = true;
    return newest;
}

HWND Program::window(const wchar_t* cls, const std::function<bool(HWND)>& match) const {
    WindowSearch search{pid_, cls, &match, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::waitWindow(const wchar_t* cls, const std::function<bool(HWND)>& match,
                         Clock::duration timeout) const {
    HWND found = nullptr;
    // A program that has ended shows nothing more: no waiting out the deadline.
    waitUntil([&] { return (found = window(cls, match)) != nullptr || exitCode() != STILL_ACTIVE; },
              timeout);
    return found;
}

// False at the timeout, and at once when there is no process.
bool Program::waitExit(Clock::duration timeout) const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
    return process_ && WaitForSingleObject(process_, static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

DWORD Program::exitCode() const {
    // Also the answer when there is no process, so waitWindow then waits out its full timeout.
    DWORD code = STILL_ACTIVE;
    if (process_) GetExitCodeProcess(process_, &code);
    return code;
}

// The system carries WM_GETTEXT across processes, so a local buffer will do. Failures come back as
// words in angle brackets, which show up in a check's output.
std::string text(HWND w) {
    if (!w) return "<no window>";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerMs, &length)) {
        return "<no answer>";
    }
    // One more for the NUL, which the count returned by WM_GETTEXT leaves out.
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_NORMAL, kAnswerMs, &copied);
    buffer.resize(copied);
    return narrow(buffer);
}

std::string className(HWND w) {
    wchar_t name[256];
    const int n = GetClassNameW(w, name, 256);
    return narrow(std::wstring(name, static_cast<std::size_t>(n > 0 ? n : 0)));
}

// Joins the texts of all descendants of this class in enumeration order, with nothing between
// them.
std::string childTexts(HWND parent, const wchar_t* cls) {
    ChildTexts c{narrow(cls), {}};
    EnumChildWindows(parent, collectChildText, reinterpret_cast<LPARAM>(&c));
    return c.texts;
}

std::string listCell(HWND list, int row, int column) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return "<no process>";
    constexpr SIZE_T kChars = 256;
    // List-view messages are not carried across processes as WM_GETTEXT is, so the structure and
    // its text must lie in the list's own process. One block holds both: the LVITEMW first, then
    // room for 256 characters.
    auto* remote = static_cast<char*>(VirtualAllocEx(
        process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    std::string cell = "<no answer>";
    if (remote) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kChars;
        // An address in the other process, not to be followed here.
        item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        DWORD_PTR n = 0;
        if (SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, kAnswerMs, &n)) {
            std::wstring buffer(kChars, L'\0');
            ReadProcessMemory(process, remote + sizeof(LVITEMW), buffer.data(),
                              kChars * sizeof(wchar_t), nullptr);
            // The message returns the number of characters; the limit keeps the buffer from
            // growing past what was read.
            buffer.resize(n < kChars ? n : kChars);
            cell = narrow(buffer);
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return cell;
}

// LVITEMW contains pointers, so its layout fits only when both processes are 32-bit or both
// 64-bit. On 64-bit Windows a 32-bit test and a 64-bit program give TRUE and FALSE, and the answer
// is no.
bool listCellsReadable(HWND list) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return false;
    BOOL theirs = FALSE, ours = FALSE;
    const bool sameBitness = IsWow64Process(process, &theirs) &&
                             IsWow64Process(GetCurrentProcess(), &ours) && theirs == ours;
    CloseHandle(process);
    // Wine serves a read of one's own memory as it serves another process's:
    // through its server, so reading back a known value tells.
    const std::uint64_t known = 0x5451353630u;
    std::uint64_t read = 0;
    SIZE_T n = 0;
    return sameBitness && ReadProcessMemory(GetCurrentProcess(), &known, &read, sizeof read, &n) &&
           n == sizeof read && read == known;
}

// Returns once the button's handler is done. A click that opens a modal dialog would hold this up
// until the dialog closes; postClick does not wait.
bool click(HWND button) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(button, BM_CLICK, 0, 0, 0, kAnswerMs, &ignored) != 0;
}

void postClick(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

COLORREF pixelAt(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    HDC screen = GetDC(nullptr);
    // The middle of the window, as the screen shows it: edges 100 and 300 give x = 200. A window
    // lying on top is sampled instead.
    const COLORREF c = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return c;
}

int bellCount() {
    wchar_t file[MAX_PATH * 4];
    const DWORD n = GetEnvironmentVariableW(L"TQ_DESKTOP_BELLS", file, MAX_PATH * 4);
    // -1 means that no count can be had, as opposed to 0 for a readable file without a bell.
    if (n == 0 || n >= MAX_PATH * 4) return -1;
    std::ifstream in(file);
    if (!in) return -1;
    int bells = 0;
    for (std::string line; std::getline(in, line);) bells += line == "bell";
    return bells;
}

}  // namespace tq560::test
