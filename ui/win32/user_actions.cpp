// The user's actions as the platform's input messages, sent to the control
// the mouse or keyboard would reach, through the paths the platform's own
// loops take: keys through the dialog manager, presses on a scroll bar into
// its tracking loop, which reads the rest of the gesture from the queue.
//
// The shared headers come first: they name the platform's constants in
// namespace ui, which <windows.h>'s macros would otherwise rewrite.
#include "user_actions.h"

#include "dialog.h"
#include "win32/utf16.h"
#include "window_text.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <chrono>

namespace ui::user {

using tq560::platform::toUtf16;
using tq560::platform::toUtf8;
namespace {

UINT virtualKey(Key key) {
    switch (key) {
        case Key::Enter:
            return VK_RETURN;
        case Key::Escape:
            return VK_ESCAPE;
        case Key::Left:
            return VK_LEFT;
        case Key::Right:
            return VK_RIGHT;
        case Key::Up:
            return VK_UP;
        case Key::Down:
            return VK_DOWN;
        case Key::PageUp:
            return VK_PRIOR;
        case Key::PageDown:
            return VK_NEXT;
        case Key::Home:
            return VK_HOME;
        case Key::End:
            return VK_END;
    }
    return 0;
}

std::wstring className(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

void dispatch(MSG& msg) {
    // Our dialogs' keys go through the dialog manager, as in their own loop.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && Dialog::fromWindow(root) && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Handles what an action posted (a command, a closing dialog) before the
// action counts as done. Timers tick only while a test pumps, as with the
// Qt back end, so that an action's effects can be told from a tick's.
void settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // An action that closed a program's main window: the quit is
            // for the program's own loop, which ends on it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg);
    }
}

bool takesInput(HWND h) { return h && IsWindowEnabled(h) && IsWindowVisible(h); }

LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

// A message as the dialog's loop would have it: through the dialog manager
// (Enter, Escape, arrows) and else to the window.
void deliver(HWND dialog, HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    if (dialog && IsDialogMessageW(dialog, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void keyOn(HWND dialog, HWND target, Key key) {
    const UINT vk = virtualKey(key);
    const UINT scan = MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */);
    const LPARAM down = static_cast<LPARAM>(1 | (scan << 16));
    const LPARAM up = static_cast<LPARAM>(down | (1u << 30) | (1u << 31));
    deliver(dialog, target, WM_KEYDOWN, vk, down);
    if (IsWindow(target)) deliver(dialog, target, WM_KEYUP, vk, up);
    settle();
}

struct Thumb {
    int arrow;  // width of each arrow button
    int left;   // the thumb's left edge, in the bar's client pixels
    int width;
    int track;  // pixels between the arrows
};

Thumb thumbOf(HWND bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    RECT client;
    GetClientRect(bar, &client);
    const int arrow = info.dxyLineButton;
    return Thumb{arrow, info.xyThumbTop, info.xyThumbBottom - info.xyThumbTop,
                 static_cast<int>(client.right) - 2 * arrow};
}

}  // namespace

void click(Dialog& dialog, int id) { clickWindow(dialog.item(id)); }

void clickWindow(HWND h) {
    if (!takesInput(h)) return;
    RECT r;
    GetClientRect(h, &r);
    const LPARAM at = point(r.right / 2, r.bottom / 2);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(h)) SendMessageW(h, WM_LBUTTONUP, 0, at);
    settle();
}

void chooseComboEntry(Dialog& dialog, int id, int pos) {
    HWND combo = dialog.item(id);
    if (!takesInput(combo) || pos < 0 || pos >= SendMessageW(combo, CB_GETCOUNT, 0, 0)) return;
    // The list dropped, the entry chosen in it, and the list closed: the
    // notifications the combo box sends its owner for a choice.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    HWND owner = GetParent(combo);
    const auto notify = [&](int code) {
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(combo));
    };
    notify(CBN_SELCHANGE);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    notify(CBN_SELENDOK);
    settle();
}

void pressKey(Dialog& dialog, Key key) {
    HWND top = dialog.window();
    if (!top) return;
    HWND focus = GetFocus();
    keyOn(top, focus && IsChild(top, focus) ? focus : top, key);
}

void pressKeyOn(Dialog& dialog, int id, Key key) {
    HWND h = dialog.item(id);
    if (!takesInput(h)) return;
    dialog.setItemFocus(id);
    keyOn(dialog.window(), h, key);
}

void clickScrollArrow(Dialog& dialog, int id, bool right) {
    HWND bar = dialog.item(id);
    if (!takesInput(bar)) return;
    const Thumb t = thumbOf(bar);
    RECT r;
    GetClientRect(bar, &r);
    const LPARAM at = point(right ? r.right - t.arrow / 2 : t.arrow / 2, r.bottom / 2);
    // The press starts the bar's tracking loop, which takes the release
    // from the queue.
    PostMessageW(bar, WM_LBUTTONUP, 0, at);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    settle();
}

void dragScrollThumb(Dialog& dialog, int id, const std::vector<int>& positions) {
    HWND bar = dialog.item(id);
    if (!takesInput(bar)) return;
    const Thumb t = thumbOf(bar);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(bar, SB_CTL, &info);
    const int span = info.nMax - info.nMin - static_cast<int>(info.nPage > 0 ? info.nPage - 1 : 0);
    RECT r;
    GetClientRect(bar, &r);
    const int y = r.bottom / 2;
    const int grab = t.width / 2;
    LPARAM at = point(t.left + grab, y);
    for (const int position : positions) {
        const int offset = span > 0 ? MulDiv(position - info.nMin, t.track - t.width, span) : 0;
        at = point(t.arrow + offset + grab, y);
        PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, at);
    }
    PostMessageW(bar, WM_LBUTTONUP, 0, at);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, point(t.left + grab, y));
    settle();
}

void closeBox(Dialog& dialog) { closeBoxOf(dialog.window()); }

void closeBoxOf(HWND top) {
    if (!top) return;
    // What the frame sends for a click on the close box.
    RECT r;
    GetWindowRect(top, &r);
    SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(r.right - 8, r.top + 8));
    settle();
}

void chooseSystemMenuItem(Dialog& dialog, unsigned id) {
    HWND top = dialog.window();
    if (!top || !GetSystemMenu(top, FALSE)) return;
    // What the menu sends the window for the chosen item.
    SendMessageW(top, WM_SYSCOMMAND, id, 0);
    settle();
}

void coverAndUncover(NativeWindow window) {
    if (!window) return;
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

ScrollBarReports scrollBarReports() { return {true, false}; }

bool isShown(NativeWindow window) { return window && IsWindowVisible(window); }

int thumbPosition(const Dialog& dialog, int id) {
    HWND bar = dialog.item(id);
    if (!bar) return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    return info.nPos;
}

std::vector<ListColumn> listColumns(const Dialog& dialog, int id) {
    std::vector<ListColumn> columns;
    HWND list = dialog.item(id);
    if (!list || className(list) != WC_LISTVIEWW) return columns;
    for (int col = 0;; ++col) {
        wchar_t heading[128] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = heading;
        column.cchTextMax = 128;
        if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(col),
                          reinterpret_cast<LPARAM>(&column))) {
            break;
        }
        columns.push_back({toUtf8(heading), column.cx});
    }
    return columns;
}

namespace {

BOOL CALLBACK collectLabels(HWND child, LPARAM found) {
    const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
    if (className(child) == L"Static" && type != SS_ICON) {
        std::string text = toUtf8(windowText(child));
        if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(found)->push_back(text);
    }
    return TRUE;
}

}  // namespace

std::vector<std::string> labelTexts(const Dialog& dialog) {
    std::vector<std::string> texts;
    if (HWND top = dialog.window()) {
        EnumChildWindows(top, collectLabels, reinterpret_cast<LPARAM>(&texts));
    }
    return texts;
}

std::vector<std::string> systemMenuItems(Dialog& dialog) {
    std::vector<std::string> texts;
    HWND top = dialog.window();
    HMENU menu = top && dialog.systemMenu() ? GetSystemMenu(top, FALSE) : nullptr;
    if (!menu) return texts;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const auto pos = static_cast<UINT>(i);
        if (GetMenuState(menu, pos, MF_BYPOSITION) & MF_SEPARATOR) {
            texts.emplace_back("-");
            continue;
        }
        wchar_t text[128] = {};
        GetMenuStringW(menu, pos, text, 128, MF_BYPOSITION);
        texts.push_back(toUtf8(text));
    }
    return texts;
}

namespace {

constexpr int kMessageTextId = 0xFFFF;

BOOL CALLBACK collectButtons(HWND child, LPARAM found) {
    const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
    if (className(child) == L"Button" && IsWindowVisible(child) &&
        (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    }
    return TRUE;
}

std::vector<HWND> messageBoxButtons(HWND box) {
    std::vector<HWND> buttons;
    EnumChildWindows(box, collectButtons, reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

BOOL CALLBACK findExclamation(HWND child, LPARAM found) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    if (shown && shown == LoadIconW(nullptr, IDI_EXCLAMATION)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::optional<MessageBoxView> readMessageBox(NativeWindow box) {
    HWND text = box ? GetDlgItem(box, kMessageTextId) : nullptr;
    if (!text || className(box) != L"#32770") return std::nullopt;
    MessageBoxView view{toUtf8(windowText(box)), toUtf8(windowText(text)), {}, false};
    for (HWND button : messageBoxButtons(box)) {
        std::string label = toUtf8(windowText(button));
        std::erase(label, '&');
        view.buttons.push_back(label);
    }
    EnumChildWindows(box, findExclamation, reinterpret_cast<LPARAM>(&view.exclamation));
    return view;
}

void answerMessageBox(NativeWindow box) {
    if (!readMessageBox(box)) return;
    const std::vector<HWND> buttons = messageBoxButtons(box);
    if (!buttons.empty()) SendMessageW(buttons.front(), BM_CLICK, 0, 0);
}

bool pumpUntil(const std::function<bool()>& ready, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
        if (ready()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min<long long>(left.count(), 10)),
                                  QS_ALLINPUT);
    }
}

}  // namespace ui::user
