// ORMUX.exe end to end on Windows: starts the program beside a board library
// that traces its calls, drives the dialogs as a user would (through the
// controls' own messages, found by id, not by pixel positions), reads the
// controls back and checks the traced calls. Every wait has a deadline.
//
//   ormux_e2e <folder with ORMUX.exe and TQ560.dll> <trace file>
//
// Paths as the program sees them; relative ones are taken from the current
// directory.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "win32_driver.h"
// After windows.h, which it builds on.
#include <commctrl.h>

#include "win32/utf16.h"

namespace {

using namespace tq560::test;
using namespace std::chrono_literals;

// A mismatch does not end the run: check records it and returns, so callers carry on to the next
// check.
void checkEq(const std::string& got, const std::string& want, const std::string& what) {
    check(got == want, what + ": got \"" + got + "\", want \"" + want + "\"");
}

// Waits until `ready` holds; false when the deadline passes first.
bool waitFor(const std::function<bool()>& ready, int ms = 5000) {
    return waitUntil(ready, std::chrono::milliseconds(ms));
}

// Resolves against this program's current directory, before ORMUX.exe is started with a directory
// of its own. A failed call returns length 0 and so gives an empty path.
std::wstring fullPath(const std::string& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(widen(path).c_str(), MAX_PATH * 4, full, nullptr);
    return std::wstring(full, n);
}

// The calls of a trace: each call line without its time, thread and
// duration ("TQ560_DO(0,1) = 0"); the header is left out.
std::vector<std::string> readLines(const std::string& path) { return traceCalls(widen(path)); }

// rfind with position 0 can match only at the start of the line. A prefix should run to a
// delimiter where the last number matters: "TQ560_DO(0,1" would count "TQ560_DO(0,16)" too,
// "TQ560_DO(0,1)" does not.
int countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

// True when some line starts with the prefix; a match further inside a line does not count.
bool contains(const std::vector<std::string>& lines, const std::string& prefix) {
    return countPrefix(lines, prefix) > 0;
}

// One run of ORMUX.exe with its trace file. The window lookups wait up to five seconds and are
// checked for null by the callers, so a window that never shows becomes a failed check and not a
// hang.
class Ormux {
public:
    Ormux(const std::string& folder, const std::string& trace, const std::string& scenario)
        : trace_(trace) {
        // The runs share a trace path, so calls left from an earlier run would otherwise be
        // counted in this one.
        DeleteFileW(widen(trace).c_str());
        const std::wstring dir = fullPath(folder);
        program_ = Program::start(
            dir + L"\\ORMUX.exe", dir,
            {{L"TQ560SIM_TRACE", widen(trace)}, {L"TQ560SIM_SCENARIO", widen(scenario)}});
        // A constructor has no result to return, so each run asks started() before it touches a
        // window.
        check(program_.valid(), "ORMUX.exe starts");
    }
    DWORD pid() const { return program_.pid(); }
    bool started() const { return program_.valid(); }

    // Dialogs share one window class and are told apart by a control they hold: 1080 for the board
    // selection, 1000 for the panel.
    HWND dialogWith(int controlId) {
        return dialogWhere([controlId](HWND h) { return GetDlgItem(h, controlId) != nullptr; });
    }
    HWND dialogWhere(const std::function<bool(HWND)>& match) {
        return program_.waitWindow(L"TQ560Dialog", match, 5s);
    }
    // The program's message box (the platform's dialog class), with its text.
    HWND messageBox() { return program_.waitWindow(L"#32770", {}, 5s); }
    // Takes no deadline, unlike the lookups above; noBoardRun uses it to check that a dialog is
    // absent.
    HWND window(const wchar_t* cls, const std::function<bool(HWND)>& match = {}) const {
        return program_.window(cls, match);
    }
    bool exited(int ms) { return program_.waitExit(std::chrono::milliseconds(ms)); }
    DWORD exitCode() { return program_.exitCode(); }
    // Reads the file afresh on each call, so a result holds the calls up to that moment and does
    // not grow afterwards.
    std::vector<std::string> trace() const { return readLines(trace_); }

private:
    std::string trace_;
    Program program_;
};

// A button that ends the program may leave the click unanswered: what it did
// is checked instead.
void click(HWND dialog, int id) { tq560::test::click(GetDlgItem(dialog, id)); }

std::string item(HWND dialog, int id) { return text(GetDlgItem(dialog, id)); }

// The board selection as a user makes it: choosing an entry raises the
// selection change, then OK.
HWND selectBoard(Ormux& app, int boardType) {
    // Returns null when either dialog fails to show. The failure is already recorded by then, so
    // callers just return.
    HWND sel = app.dialogWith(1080);
    check(sel != nullptr, "the board selection dialog shows");
    if (!sel) return nullptr;
    HWND combo = GetDlgItem(sel, 1080);
    checkEq(text(combo), "TQ560", "board selection shows TQ560 first");
    if (boardType == 1) {
        // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, so the notification is sent as
        // well, with the control's id in the low word and the code in the high word.
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        SendMessageW(sel, WM_COMMAND, MAKEWPARAM(1080, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
    click(sel, IDOK);
    HWND panel = app.dialogWith(1000);
    check(panel != nullptr, "the panel shows after the board selection");
    return panel;
}

// The steps build on one another within a single program run, so their order matters: the panel's
// first state is read before any click, and the button that ends the program comes last.
void fullBoardRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "");
    if (!app.started()) return;
    HWND panel = selectBoard(app, 0);
    if (!panel) return;

    // Initial state.
    checkEq(narrow(std::wstring(L"TQ560 Test    TQ Lab 2026.12 V1.0")), text(panel), "caption");
    checkEq(item(panel, 1008), "0", "count box");
    checkEq(item(panel, 1009), "0Hz", "frequency box");
    checkEq(item(panel, 1007), "0.000V", "channel 0 voltage");
    checkEq(item(panel, 1063), "0.000V", "channel 1 voltage");
    checkEq(item(panel, 1049), "0x0", "output word");
    HWND list = GetDlgItem(panel, 1000);
    check(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 16, "16 list rows");
    checkEq(listCell(list, 15, 0), "15", "row 15 names channel 15");
    // 1006 and 1065 pause sampling and stop counting, neither of which has been started yet.
    for (int id : {1006, 1065, 1073, 1060, 1061}) {
        check(!IsWindowEnabled(GetDlgItem(panel, id)), "disabled at start: " + std::to_string(id));
    }
    check(SendDlgItemMessageW(panel, 1072, BM_GETCHECK, 0, 0) == BST_CHECKED, "1072 checked");
    {
        const auto calls = app.trace();
        // Compared by position and prefix, so these calls must come first and in this order, while
        // later ones may follow. Channel 1 starts at code 2048 and channel 0 at code 0, though
        // both boxes read 0.000V.
        const std::vector<std::string> start{"TQ560_OpenDevice(0) = 0", "TQ560_DA_Mode(0,0,1)",
                                             "TQ560_DA_Data(0,0,0)", "TQ560_DA_Data(0,1,2048)",
                                             "TQ560_DO(0,0)"};
        for (std::size_t i = 0; i < start.size(); ++i) {
            // The size is tested first here and in the message, so a trace that is too short is
            // reported and not indexed past its end.
            check(i < calls.size() && calls[i].rfind(start[i], 0) == 0,
                  "start-up call " + std::to_string(i) + " is " + start[i] +
                      (i < calls.size() ? ", got " + calls[i] : ""));
        }
    }

    // Digital output bit 0 loops back to input bit 0: its indicator turns red.
    click(panel, 1048);
    checkEq(item(panel, 1049), "0x1", "output word after bit 0");
    check(contains(app.trace(), "TQ560_DO(0,1)"), "bit 0 written");
    HWND indicator0 = GetDlgItem(panel, 1017);
    // Needs a wait, because the indicator follows the input read back from the board and not the
    // click itself.
    check(waitFor([&] { return pixelAt(indicator0) == RGB(255, 0, 0); }),
          "input bit 0 shows red (high), got " + std::to_string(pixelAt(indicator0)));
    check(pixelAt(GetDlgItem(panel, 1018)) == RGB(0, 255, 0), "input bit 1 shows green (low)");
    check(pixelAt(GetDlgItem(panel, 1054)) == RGB(255, 0, 0), "high legend red");
    // 0x8001 is 0x8000 + 0x1: bit 0 is the output just switched on, and bit 15 is high without the
    // test having set it.
    check(waitFor([&] { return item(panel, 1050) == "0x8001"; }),
          "input word 0x8001, got " + item(panel, 1050));

    // A scroll bar step writes the code and shows its voltage.
    HWND bar = GetDlgItem(panel, 1011);
    // A scroll bar control reports to its parent, so the message goes to the panel with the bar's
    // handle in the last parameter. The bar's own position changes only if the panel handles it.
    SendMessageW(panel, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), reinterpret_cast<LPARAM>(bar));
    check(GetScrollPos(bar, SB_CTL) == 10, "page right moves 10 codes");
    check(contains(app.trace(), "TQ560_DA_Data(0,0,10)"), "code 10 written to channel 0");
    // 10 × 10 V / 4095 = 0.0244 V, shown with three decimals; code 4095 is the full 10.000V
    // checked below.
    checkEq(item(panel, 1007), "0.024V", "voltage of code 10");
    SendMessageW(panel, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4095), reinterpret_cast<LPARAM>(bar));
    checkEq(item(panel, 1007), "10.000V", "voltage of code 4095");

    // Channel-by-channel sampling fills the list; the scan replaces it.
    click(panel, 1005);
    check(waitFor([&] { return !listCell(list, 0, 1).empty(); }),
          "a channel-by-channel tick fills row 0");
    const std::string mv = listCell(list, 2, 2);
    // The length test guards the substr: with fewer than two characters, size() - 2 would wrap
    // round and substr would throw. It also asks for something before the unit.
    check(mv.size() > 2 && mv.substr(mv.size() - 2) == "mV", "millivolt cell: " + mv);
    // Not waited for: the tick that filled row 0 is expected to have sampled the last channel by
    // now.
    check(contains(app.trace(), "TQ560_AD(0,15,2,0,10)"), "channel 15 sampled");
    click(panel, 1081);
    // The prefix stops before the closing bracket, so what follows in the call is left open.
    check(waitFor([&] { return contains(app.trace(), "TQ560_AD_Scan(0,0,15,2,0"); }),
          "a scan tick reads channels 0 to 15");
    click(panel, 1006);

    // Counting shows a live count; a frequency measurement its result.
    click(panel, 1064);
    check(waitFor([&] { return item(panel, 1008) != "0"; }), "the count runs");
    click(panel, 1065);
    click(panel, 1066);
    // A measurement gets eight seconds where the other waits use the default five.
    check(waitFor([&] { return item(panel, 1009) == "1000Hz"; }, 8000),
          "frequency 1000Hz, got " + item(panel, 1009));

    // The about item's command, with the platform's low four bits set.
    PostMessageW(panel, WM_SYSCOMMAND, 0x0010 | 0x3, 0);
    HWND about = app.dialogWhere(
        [](HWND h) { return GetDlgItem(h, 1000) == nullptr && GetDlgItem(h, IDOK) != nullptr; });
    check(about != nullptr, "the system command opens the about box");
    if (about) {
        const std::string texts = childTexts(about);
        check(texts.find("TQ560 1.0 版") != std::string::npos, "about box text: " + texts);
        click(about, IDOK);
        check(waitFor([&] { return !IsWindow(about); }), "确定 closes the about box");
    }

    // 退出 ends the program and closes the board once.
    click(panel, IDCANCEL);
    // Waiting for the end comes first, as the exit code and the count of close calls are final
    // only then.
    check(app.exited(5000), "the program ends after 退出");
    check(app.exitCode() == 0, "exit code 0");
    check(countPrefix(app.trace(), "TQ560_CloseDevice(0)") == 1, "one CloseDevice");
}

// Picks the second board entry and checks which controls it disables. It ends through the window's
// close command, not the 退出 button, and that way out must close the board exactly once too.
void liteBoardRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "");
    if (!app.started()) return;
    HWND panel = selectBoard(app, 1);
    if (!panel) return;
    for (int id : {1064, 1066, 1011, 1012}) {
        check(!IsWindowEnabled(GetDlgItem(panel, id)), "TQ560L disables " + std::to_string(id));
    }
    check(IsWindowEnabled(GetDlgItem(panel, 1075)), "output range buttons stay enabled");
    SendMessageW(panel, WM_SYSCOMMAND, SC_CLOSE, 0);
    check(app.exited(5000), "the close box ends the program");
    check(countPrefix(app.trace(), "TQ560_CloseDevice(0)") == 1, "one CloseDevice");
}

// The scenario makes the running count overflow. The box has to be answered before the buttons are
// checked, and these must then be back as at the start: 1064 enabled, 1065 disabled.
void counterOverflowRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "overflow=20");
    if (!app.started()) return;
    HWND panel = selectBoard(app, 0);
    if (!panel) return;
    click(panel, 1064);
    HWND box = app.messageBox();
    check(box != nullptr, "an overflow raises a message box");
    if (box) {
        checkEq(text(box), "ORMUX", "message box caption");
        const std::string message = childTexts(box);
        check(message.find("计数器溢出！") != std::string::npos, "overflow text: " + message);
        // Posting returns at once, so the wait below is what decides whether the box closed.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        check(waitFor([&] { return !IsWindow(box); }), "the box closes with OK");
    }
    check(IsWindowEnabled(GetDlgItem(panel, 1064)) && !IsWindowEnabled(GetDlgItem(panel, 1065)),
          "after an overflow counting can start again");
    click(panel, IDCANCEL);
    check(app.exited(5000), "the program ends");
}

void measurementTimeoutRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "freqhang");
    if (!app.started()) return;
    HWND panel = selectBoard(app, 0);
    if (!panel) return;
    // Posted, so that the test does not depend on the click being answered while the measurement
    // hangs.
    postClick(GetDlgItem(panel, 1066));
    // Twelve seconds, because the program's own time limit has to run out before the text appears.
    check(waitFor([&] { return item(panel, 1009) == "测频超时！"; }, 12000),
          "a measurement that never ends is given up, got " + item(panel, 1009));
    check(IsWindowEnabled(GetDlgItem(panel, 1066)), "the frequency button is enabled again");
    click(panel, IDCANCEL);
    check(app.exited(5000), "the program ends");
}

void noBoardRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "noboard");
    if (!app.started()) return;
    HWND box = app.messageBox();
    check(box != nullptr, "no board: a message box");
    if (box) {
        // Has to be looked at while the box is still up, since the program ends once it is
        // answered.
        check(app.window(L"TQ560Dialog") == nullptr, "no dialog besides the box");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    check(app.exited(5000), "the program ends after the box");
    const auto calls = app.trace();
    // Exactly one call: a failed open must not be followed by a close.
    check(calls.size() == 1 && calls[0].rfind("TQ560_OpenDevice(0) = -1", 0) == 0,
          "only the open call is made");
}

// Without TQ560.dll beside it the program says so and ends with code 2.
void missingLibraryRun(const std::string& folder, const std::string&) {
    const std::string dir = folder + "\\nolibrary";
    // The result is not checked, as the folder may be there from an earlier run; the copy below
    // overwrites an old ORMUX.exe for the same reason.
    CreateDirectoryW(widen(dir).c_str(), nullptr);
    check(CopyFileW(widen(folder + "\\ORMUX.exe").c_str(), widen(dir + "\\ORMUX.exe").c_str(),
                    FALSE) != FALSE,
          "ORMUX.exe copied alone");
    // A library left in this folder would let the program start normally and defeat the test.
    DeleteFileW(widen(dir + "\\TQ560.dll").c_str());
    Ormux app(dir, dir + "\\trace.txt", "");
    if (!app.started()) return;
    HWND box = app.messageBox();
    check(box != nullptr, "a missing library: a message box");
    if (box) {
        const std::string message = childTexts(box);
        check(message.find("TQ560.dll") != std::string::npos, "the box names the file: " + message);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    check(app.exited(5000), "the program ends after the box");
    check(app.exitCode() == 2, "exit code 2, got " + std::to_string(app.exitCode()));
}

// A bad TQ560SIM_SCENARIO: the simulated board's one line, which a window
// program has no standard error for, shows in a box; the normal board runs.
void badScenarioRun(const std::string& folder, const std::string& trace) {
    Ormux app(folder, trace, "dead=many");
    if (!app.started()) return;
    // The board writes its line when the panel opens it, before the board
    // selection shows; the box comes at the next look at standard error, from
    // the selection's own message loop while it waits. A click on the
    // selection before that would leave the box holding the selection's end.
    HWND box = app.messageBox();
    check(box != nullptr, "a bad scenario: a message box");
    if (box) {
        const std::string message = childTexts(box);
        check(message.find("TQ560SIM_SCENARIO: bad item \"dead=many\"; accepted: ") !=
                      std::string::npos &&
                  message.find("; using the normal board") != std::string::npos,
              "the box holds the board's line: " + message);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    HWND panel = selectBoard(app, 0);
    if (panel) click(panel, IDCANCEL);
    check(app.exited(5000), "the program ends");
    check(contains(app.trace(), "TQ560_OpenDevice(0) = 0"), "the normal board opens");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: ormux_e2e <folder with ORMUX.exe> <trace file>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string trace = argv[2];
    // Each entry starts a program of its own, so a failed run does not keep the later ones from
    // running.
    const struct {
        const char* name;
        void (*run)(const std::string&, const std::string&);
    } runs[] = {{"full board", fullBoardRun},
                {"TQ560L", liteBoardRun},
                {"counter overflow", counterOverflowRun},
                {"frequency time limit", measurementTimeoutRun},
                {"no board", noBoardRun},
                {"missing library", missingLibraryRun},
                {"bad scenario", badScenarioRun}};
    for (const auto& r : runs) {
        // failedChecks is a running total over all runs; a run passes when the total has not grown
        // during it.
        const int before = failedChecks();
        r.run(folder, trace);
        std::printf("%s: %s\n", failedChecks() == before ? "PASS" : "FAIL", r.name);
    }
    return failedChecks() == 0 ? 0 : 1;
}
