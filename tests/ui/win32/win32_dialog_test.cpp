// The Win32 back end of the dialog layer on the platform itself (under Wine
// in CI): a real dialog from a small template, read back through the
// platform's own functions. Every wait pumps messages against a deadline.
// clang-format off
// The shared headers first: they name the platform's constants in namespace
// ui, which <windows.h>'s macros would otherwise rewrite.
#include "dialog.h"
#include "gui_runtime.h"
#include "message_box.h"

#include <windows.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the dialog layer on real windows without a test framework: each scenario builds its own
// dialog, drives it with window messages or program calls, and compares what the platform reports
// with what the dialog says. Failed checks add to this counter and print a line, and the scenarios
// go on; main turns the total into the exit code. Timers and modal boxes need a running message
// loop, which comes from pumpUntil in the first case and from the box's own loop in the second.
int failures = 0;

// A failure does not leave the caller, unlike an ASSERT. Code that goes on to use the checked
// value has to guard itself, as the log[0] reads and the null menu test do.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// The condition is tested before the clock, so one that already holds succeeds without pumping
// anything. Handlers run inside this call, as messages are dispatched, and may change what the
// condition reads.
bool pumpUntil(const std::function<bool()>& ready, int ms = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MSG msg;
        // The null window takes messages for every window of the thread, and the loop empties the
        // queue before the condition is tested again.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // With no handles this sleeps until input arrives or 10 ms have passed, so the loop does
        // not spin and still sees its deadline.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

const ui::DialogTemplate& smallTemplate() {
    using K = ui::ControlKind;
    namespace cs = ui::cs;
    namespace ws = ui::ws;
    // Static, so the reference stays valid for every dialog built from it.
    static const ui::DialogTemplate t{
        7,
        200,
        120,
        "宋体",
        10,
        "Small",
        ws::kTitleBar | ws::kSystemMenu | ws::kMinimizeBox | ws::kModalFrame,
        {
            {10, K::PushButton, "Go", 140, 5, 50, 14, cs::kTabStop},
            {ui::kNoId, K::GroupBox, "组", 5, 2, 125, 60, 0},
            {11, K::CheckBox, "Check1", 10, 12, 9, 9, cs::kTabStop},
            {20, K::RadioButton, "A", 10, 25, 40, 10, cs::kGroup},
            {21, K::RadioButton, "B", 10, 37, 40, 10, 0},
            {30, K::ComboBox, "", 140, 25, 50, 60, cs::kTabStop, {"zero", "one", "two"}},
            {40, K::ListView, "List1", 5, 66, 90, 50, cs::kTabStop | cs::kBorder},
            {50, K::HScrollBar, "", 100, 66, 90, 8, 0},
            {60, K::ColourPatch, "", 100, 80, 8, 10, 0},
            {70, K::EditBox, "", 120, 80, 40, 12, cs::kTabStop | cs::kReadOnly | cs::kCentre},
        }};
    return t;
}

class Recording : public ui::Dialog {
public:
    Recording() : ui::Dialog(smallTemplate()) {}
    // The window goes while this class's overrides and log still exist; in the base destructor
    // virtual calls would no longer reach them.
    ~Recording() override { destroyWindow(); }
    std::vector<std::string> log;

protected:
    bool OnCommand(int id, int code) override {
        // The raw id and code are logged with no command map between, so a check box click reads
        // "command 11 0".
        log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return false;
    }
    void OnTimer(int id) override { log.push_back("timer " + std::to_string(id)); }
    void OnHScroll(int code, int pos, int id) override {
        log.push_back("hscroll " + std::to_string(id) + " " + std::to_string(code) + " " +
                      std::to_string(pos));
    }
};

std::wstring className(HWND h) {
    // Zeroed, so a failed call gives an empty name and the comparison fails cleanly.
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

void controlsAreThePlatformsOwn() {
    Recording dlg;
    check(dlg.create(), "the dialog is created");
    HWND hwnd = dlg.window();
    const struct {
        int id;
        const wchar_t* cls;
    } kinds[] = {{10, L"Button"},        {11, L"Button"},    {20, L"Button"}, {30, L"ComboBox"},
                 {40, L"SysListView32"}, {50, L"ScrollBar"}, {60, L"Static"}, {70, L"Edit"}};
    for (const auto& k : kinds) {
        // Compared without regard to case, as the platform itself treats class names.
        check(_wcsicmp(className(GetDlgItem(hwnd, k.id)).c_str(), k.cls) == 0,
              "control " + std::to_string(k.id) + " has its class");
    }
    // Positions in pixels are the template's dialog units, as the platform maps them.
    // The base units are the platform's for the template's font.
    RECT units{0, 0, 4, 8};
    // Base units are defined as 4 horizontal and 8 vertical dialog units, so mapping a 4 by 8
    // rectangle yields them directly. With a horizontal base of 8, for example, x = 140 becomes
    // 140 * 8 / 4 = 280 pixels.
    MapDialogRect(hwnd, &units);
    check(dlg.baseUnits().x == units.right && dlg.baseUnits().y == units.bottom,
          "base units from the dialog font");
    const ui::Rect want = ui::dialogRectToPixels(140, 5, 50, 14, dlg.baseUnits());
    RECT got;
    GetWindowRect(GetDlgItem(hwnd, 10), &got);
    // The window rectangle is in screen coordinates; a null source window means the screen, and
    // the RECT is converted as its two corner points.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&got), 2);
    check(want == ui::Rect{static_cast<int>(got.left), static_cast<int>(got.top),
                           static_cast<int>(got.right - got.left),
                           static_cast<int>(got.bottom - got.top)},
          "button 10 sits where its dialog units say");
    check(dlg.comboCount(30) == 3 && dlg.comboEntry(30, 2) == "two", "combo box init data");
    check(dlg.itemText(10) == "Go", "button text");
    // The entries run from 0 to 2, so 5 is out of range: the call reports CB_ERR and leaves
    // nothing selected.
    check(dlg.comboSetCurSel(30, 5) == CB_ERR && dlg.comboGetCurSel(30) == CB_ERR,
          "selecting past the end clears the selection");
}

void theUsersActionsArriveWithThePlatformsCodes() {
    Recording dlg;
    dlg.create();
    HWND hwnd = dlg.window();
    dlg.setScrollRange(50, 0, 100);
    dlg.setScrollPos(50, 40);
    HWND bar = GetDlgItem(hwnd, 50);
    SetFocus(bar);
    // SendMessageW returns only after the bar has handled the key, so the log can be read without
    // pumping.
    SendMessageW(bar, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(bar, WM_KEYUP, VK_RIGHT, 0xC0000001);
    // SB_ENDSCROLL may follow, as the platform sees fit.
    check(!dlg.log.empty() && dlg.log[0] == "hscroll 50 1 0",
          "right arrow key: SB_LINERIGHT, got " +
              (dlg.log.empty() ? std::string("nothing") : dlg.log[0]));
    // The handler only logs, so the position must still be the 40 set above.
    check(dlg.scrollPos(50) == 40, "the bar does not move by itself");
    dlg.log.clear();
    SendMessageW(GetDlgItem(hwnd, 11), BM_CLICK, 0, 0);
    check(!dlg.log.empty() && dlg.log[0] == "command 11 0", "a check box click is BN_CLICKED");
    check(dlg.isButtonChecked(11) == BST_CHECKED, "an automatic check box checks itself");
    dlg.checkRadioButton(20, 21, 21);
    check(dlg.isButtonChecked(21) == BST_CHECKED && dlg.isButtonChecked(20) == BST_UNCHECKED,
          "checkRadioButton");

    dlg.log.clear();
    dlg.setTimer(3, 10);
    // The tick arrives only through the message loop, so the log is polled while pumping, for up
    // to the default 3 seconds.
    check(pumpUntil([&] { return !dlg.log.empty(); }), "a timer ticks");
    check(!dlg.log.empty() && dlg.log[0] == "timer 3", "the tick carries its id");
    // The operands run left to right: the first kill succeeds, the timer is then no longer
    // running, and a second kill finds nothing to stop.
    check(dlg.killTimer(3) && !dlg.isTimerRunning(3) && !dlg.killTimer(3), "killTimer");
}

void appendedItemsGoIntoTheRealSystemMenu() {
    Recording dlg;
    dlg.create();
    ui::SystemMenu* menu = dlg.systemMenu();
    check(menu != nullptr, "a dialog with a system menu has one");
    if (!menu) return;
    menu->appendSeparator();
    menu->appendItem(16, "关于(&A)...");
    // FALSE asks for the window's own copy of the menu as it stands; TRUE would reset it and lose
    // the appended items.
    HMENU system = GetSystemMenu(dlg.window(), FALSE);
    const int count = GetMenuItemCount(system);
    check(count >= 2, "the system menu has the appended items");
    wchar_t textBuffer[64] = {};
    // Items count from 0, so the appended item is at count - 1 and its separator at count - 2.
    GetMenuStringW(system, static_cast<UINT>(count - 1), textBuffer, 64, MF_BYPOSITION);
    check(std::wstring(textBuffer) == L"\u5173\u4e8e(&A)...", "the item's text, in UTF-16");
    check(GetMenuItemID(system, count - 1) == 16, "the item's command id");
    check((GetMenuState(system, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR) != 0,
          "a separator before it");
}

void unchangedTextsAndColoursCostNoRepaint() {
    Recording dlg;
    dlg.create();
    HWND hwnd = dlg.window();
    HWND patch = GetDlgItem(hwnd, 60);
    HWND edit = GetDlgItem(hwnd, 70);
    dlg.fillSolid(60, ui::rgb(255, 0, 0));
    dlg.setItemText(70, "0x1");
    UpdateWindow(hwnd);
    // Paints the children at once, so nothing is left to redraw and an update region found later
    // comes from the calls that follow.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    check(dlg.patchColour(60) == ui::rgb(255, 0, 0), "the patch shows red");
    dlg.fillSolid(60, ui::rgb(255, 0, 0));
    dlg.setItemText(70, "0x1");
    // GetUpdateRect returns zero when nothing waits to be painted. No messages are pumped before
    // these checks, so a requested repaint would still be pending.
    check(!GetUpdateRect(patch, nullptr, FALSE), "the same colour again: no repaint");
    check(!GetUpdateRect(edit, nullptr, FALSE), "the same text again: no repaint");
    dlg.fillSolid(60, ui::rgb(0, 255, 0));
    check(GetUpdateRect(patch, nullptr, FALSE), "a new colour repaints");
    check(dlg.patchColour(60) == ui::rgb(0, 255, 0), "the patch shows green");
}

// Closes the box that the thread shows, from inside its modal loop.
BOOL CALLBACK closeBox(HWND h, LPARAM) {
    // #32770 is the platform's class for dialog boxes, message boxes included.
    if (IsWindowVisible(h) && className(h) == L"#32770") {
        // Posted, not sent, so the box's own loop handles the command after this enumeration has
        // ended.
        PostMessageW(h, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    if (ui::Dialog* dialog = ui::Dialog::fromWindow(h)) {
        // The result that modalBoxesAreFoundAndClosed expects back from doModal.
        dialog->endDialog(7);
        return FALSE;
    }
    // Neither kind of box, so the enumeration goes on to the thread's next window.
    return TRUE;
}

void CALLBACK closeThreadsBox(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), closeBox, 0);
    // Makes the timer fire once. With no window the system chooses the timer's id, so the one
    // passed in here is the one to stop.
    KillTimer(nullptr, id);
}

void modalBoxesAreFoundAndClosed() {
    // Set before the box opens, because messageBox does not return until it is closed; the box's
    // modal loop then dispatches the tick.
    SetTimer(nullptr, 0, 50, closeThreadsBox);
    ui::messageBox("消息");
    Recording dlg;
    // The first timer has stopped itself, so the modal dialog needs one of its own.
    SetTimer(nullptr, 0, 50, closeThreadsBox);
    check(dlg.doModal() == 7, "a modal dialog ends with the result given");
    check(dlg.window() == nullptr, "and its window is gone");
}

}  // namespace

int main(int argc, char** argv) {
    // Built before the first dialog and alive until main returns, so it outlasts all of the
    // windows.
    ui::GuiRuntime gui(argc, argv, "");
    controlsAreThePlatformsOwn();
    theUsersActionsArriveWithThePlatformsCodes();
    appendedItemsGoIntoTheRealSystemMenu();
    unchangedTextsAndColoursCostNoRepaint();
    modalBoxesAreFoundAndClosed();
    std::printf("%s\n", failures == 0 ? "PASS" : "FAIL");
    // The exit code is 0 only when no check failed, so a test runner need not read the output.
    return failures == 0 ? 0 : 1;
}
