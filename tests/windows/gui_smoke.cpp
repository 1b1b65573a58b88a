// A short end-to-end run of a window program beside the simulated board:
// start-up, one timer tick doing board calls, and the close, with the board
// opened first and closed once at the end. Long deadlines: it also runs where
// 32-bit Wine is emulated, which makes every step slow.
//
//   gui_smoke <folder with the program and TQ560.dll> ORMUX|tq560
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "win32_driver.h"

namespace {

using namespace tq560::test;
using namespace std::chrono_literals;

// Starting a program under emulated 32-bit Wine takes minutes on a loaded
// machine; each later step takes seconds. Where it is emulated, a start that
// has shown nothing after four times its usual minute has hung (see main).
constexpr auto kStart = 600s;
constexpr auto kEmulatedStart = 240s;
constexpr auto kStep = 120s;
Clock::duration startDeadline = kStart;

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// The trace opens the board first and closes it once, last.
// Whether the run was lost the way the emulator loses one (see main): the
// program never showed its first window, ended before the test closed it, or
// stopped answering.
bool lost = false;
void noteWhetherLost(const Program& app, HWND window) {
    DWORD_PTR ignored = 0;
    lost = app.exitCode() != STILL_ACTIVE ||
           !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
}

// Why a window is missing: the program may have ended.
std::string ended(const Program& app) {
    const DWORD code = app.exitCode();
    return code == STILL_ACTIVE ? "" : ", the program ended with code " + std::to_string(code);
}

void checkOpenedAndClosed(const std::vector<std::string>& calls, const std::string& open,
                          const std::string& close) {
    check(!calls.empty() && calls.front().rfind(open, 0) == 0,
          "first call " + open + (calls.empty() ? "" : ", got " + calls.front()));
    int closes = 0;
    for (const auto& l : calls) closes += l.rfind("TQ560_CloseDevice(", 0) == 0;
    check(closes == 1 && calls.back().rfind(close, 0) == 0,
          "one " + close + ", last" + (calls.empty() ? "" : ", got " + calls.back()));
}

// A count box of a running count shows a positive number once a tick has
// read the counter (the 1 kHz input counts hundreds in a tenth of a second).
bool showsCount(const std::string& shown) {
    return !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos &&
           shown.find_first_not_of('0') != std::string::npos;
}

// `trace` is empty where the board's calls are not traced.
void ormuxRun(const Program& app, const std::wstring& trace) {
    HWND selection = app.waitWindow(
        L"TQ560Dialog", [](HWND h) { return GetDlgItem(h, 1080) != nullptr; }, startDeadline);
    check(selection != nullptr, "the board selection shows" + ended(app));
    if (!selection) {
        lost = true;
        return;
    }
    check(click(GetDlgItem(selection, IDOK)), "OK on the board selection");
    HWND panel = app.waitWindow(
        L"TQ560Dialog", [](HWND h) { return GetDlgItem(h, 1000) != nullptr; }, kStep);
    check(panel != nullptr, "the panel shows" + ended(app));
    if (!panel) return noteWhetherLost(app, selection);
    HWND list = GetDlgItem(panel, 1000);
    if (!trace.empty() && listCellsReadable(list)) {
        // Channel-by-channel sampling: its first tick fills the list.
        check(click(GetDlgItem(panel, 1005)), "启动AD clicked");
        std::string cell;
        const bool filled =
            waitUntil([&] { return !(cell = listCell(list, 0, 1)).empty(); }, kStep);
        check(filled, "a tick fills row 0 of the list, got \"" + cell + "\"");
        check(waitUntil([&] { return anyStartsWith(traceCalls(trace), "TQ560_AD(0,0,"); }, kStep),
              "the tick sampled channel 0");
    } else {
        // The list cannot be read from here: the counting tick, whose count
        // box is read as a window text, shows the tick instead.
        HWND count = GetDlgItem(panel, 1008);
        check(click(GetDlgItem(panel, 1064)), "开始计数 clicked");
        std::string shown;
        const bool ticked = waitUntil([&] { return showsCount(shown = text(count)); }, kStep);
        check(ticked, "a tick shows a count, got \"" + shown + "\"");
    }
    noteWhetherLost(app, panel);
    // 退出 ends the program: the click may go unanswered.
    click(GetDlgItem(panel, IDCANCEL));
    check(app.waitExit(kStep), "the program ends");
    check(app.exitCode() == 0, "exit code 0, got " + std::to_string(app.exitCode()));
    if (!trace.empty()) {
        checkOpenedAndClosed(traceCalls(trace), "TQ560_OpenDevice(0) = 0", "TQ560_CloseDevice(0)");
    }
}

void tq560Run(const Program& app, const std::wstring& trace) {
    HWND form = app.waitWindow(L"TForm1", {}, startDeadline);
    check(form != nullptr, "the form shows" + ended(app));
    if (!form) {
        lost = true;
        return;
    }
    check(text(form).find("Device Open OK!") != std::string::npos,
          "the board opened: " + text(form));
    // Counting: its first tick shows the count of the 1 kHz input.
    HWND count = GetDlgItem(form, 202);
    check(click(GetDlgItem(form, 106)), "Start Count clicked");
    std::string shown;
    const bool ticked = waitUntil([&] { return showsCount(shown = text(count)); }, kStep);
    check(ticked, "a tick shows a count, got \"" + shown + "\"");
    if (!trace.empty()) {
        check(anyStartsWith(traceCalls(trace), "TQ560_CNT_RD("), "the tick read the counter");
    }
    noteWhetherLost(app, form);
    PostMessageW(form, WM_CLOSE, 0, 0);
    check(app.waitExit(kStep), "the program ends");
    check(app.exitCode() == 0, "exit code 0, got " + std::to_string(app.exitCode()));
    if (!trace.empty()) {
        checkOpenedAndClosed(traceCalls(trace), "TQ560_OpenDevice(0)", "TQ560_CloseDevice(");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc == 3 ? argv[2] : "";
    if (program != "ORMUX" && program != "tq560") {
        std::fputs("usage: gui_smoke <folder> ORMUX|tq560\n", stderr);
        return 64;
    }
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(widen(argv[1]).c_str(), MAX_PATH * 4, full, nullptr);
    const std::wstring folder(full, n);
    // Where 32-bit Wine runs under an emulator (qemu-user; the suite sets
    // TQ_X86_EMULATED), the emulator crashes or hangs a window program now
    // and then, mostly at start-up, traced ones more often in our tries (see
    // the README). There the board's calls are not traced, the ticks are seen in
    // window texts alone, and a run lost that way is started again, a few
    // times: a program that never gets through still fails.
    const bool emulated = GetEnvironmentVariableW(L"TQ_X86_EMULATED", nullptr, 0) != 0;
    const std::wstring trace = emulated ? L"" : folder + L"\\trace.txt";
    Program::Environment environment{{L"TQ560SIM_SCENARIO", L""}};
    if (emulated) {
        std::puts("note: 32-bit Wine under an emulator: the board's calls are not traced");
    } else {
        DeleteFileW(trace.c_str());
        environment.emplace_back(L"TQ560SIM_TRACE", trace);
    }
    const int starts = emulated ? 6 : 1;
    if (emulated) startDeadline = kEmulatedStart;
    for (int start = 1; start <= starts; ++start) {
        failedChecks() = 0;
        lost = false;
        const Program app =
            Program::start(folder + L"\\" + widen(program) + L".exe", folder, environment);
        check(app.valid(), program + ".exe starts");
        if (!app.valid()) break;
        if (program == "ORMUX") {
            ormuxRun(app, trace);
        } else {
            tq560Run(app, trace);
        }
        if (!failedChecks() || !lost) break;
        if (start < starts) std::puts("note: the run was lost to the emulator; starting again");
    }
    std::printf("%s: %s\n", program.c_str(), failedChecks() ? "FAILED" : "passed");
    return failedChecks() ? 1 : 0;
}
