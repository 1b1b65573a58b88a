// What a user does to a dialog and sees of it, through the same input the
// user's mouse and keyboard produce, so that every notification takes its
// real path. For tests and for tools that drive a dialog; each back end
// implements it with its own toolkit or platform.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "native.h"

namespace ui {

class Dialog;

namespace user {

enum class Key { Enter, Escape, Left, Right, Up, Down, PageUp, PageDown, Home, End };

// A left click in the middle of control `id` (ignored by a disabled control).
void click(Dialog& dialog, int id);
// The same on a window that is no dialog's, a button of a form built
// without templates.
void clickWindow(NativeWindow control);
// Chooses the entry at `pos` from the drop-down list of combo box `id`.
void chooseComboEntry(Dialog& dialog, int id, int pos);
// A key pressed and released on the control holding the focus, or on the
// dialog itself when none does.
void pressKey(Dialog& dialog, Key key);
// A key pressed and released on control `id`, which first gets the focus.
void pressKeyOn(Dialog& dialog, int id, Key key);
// One click on the left or right arrow of scroll bar `id`.
void clickScrollArrow(Dialog& dialog, int id, bool right);
// A press on the thumb of scroll bar `id`, a drag through `positions`, and
// the release.
void dragScrollThumb(Dialog& dialog, int id, const std::vector<int>& positions);
// The window's close box.
void closeBox(Dialog& dialog);
void closeBoxOf(NativeWindow window);
// Chooses item `id` of the window's system menu.
void chooseSystemMenuItem(Dialog& dialog, unsigned id);
// A window or control covered and uncovered again, so that it paints afresh.
void coverAndUncover(NativeWindow window);

// Where the platform's scroll bar reports more or less than the shared
// rules ask: Wine's bar tracks at a press on the thumb already and sends
// nothing when a key is released; the Qt bar does neither and the other.
struct ScrollBarReports {
    bool trackOnThumbPress;
    bool endOnKeyRelease;
};
ScrollBarReports scrollBarReports();

// --- What the user sees ---
bool isShown(NativeWindow window);
// Where the thumb of scroll bar `id` stands on screen, as a position.
int thumbPosition(const Dialog& dialog, int id);
struct ListColumn {
    std::string heading;
    int width;
};
std::vector<ListColumn> listColumns(const Dialog& dialog, int id);
// The non-empty texts of the dialog's static labels, in template order.
std::vector<std::string> labelTexts(const Dialog& dialog);
// The texts of the system menu's items, "-" for a separator; empty when the
// window has none.
std::vector<std::string> systemMenuItems(Dialog& dialog);

// A message box as its user sees it.
struct MessageBoxView {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    bool exclamation;
};
// Null when `box` is no message box.
std::optional<MessageBoxView> readMessageBox(NativeWindow box);
// Clicks the message box's first button.
void answerMessageBox(NativeWindow box);

// Runs the event loop until `ready` holds or `timeoutMs` has passed; false
// when time ran out.
bool pumpUntil(const std::function<bool()>& ready, int timeoutMs = 5000);

}  // namespace user
}  // namespace ui
