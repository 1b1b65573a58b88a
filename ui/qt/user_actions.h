// What a user does to a dialog's controls, through the same input events the
// user's mouse and keyboard produce, so that every notification takes its
// real path. For tests and for tools that drive a dialog.
#pragma once

namespace ui {

class Dialog;

namespace user {

// A left click in the middle of control `id` (ignored by a disabled control).
void click(Dialog& dialog, int id);
// Chooses the entry at `pos` from the drop-down list of combo box `id`.
void chooseComboEntry(Dialog& dialog, int id, int pos);
// A key pressed and released on the control holding the focus, or on the
// dialog itself when none does.
void pressKey(Dialog& dialog, int key, int modifiers = 0);
// A key pressed and released on control `id`, which first gets the focus.
void pressKeyOn(Dialog& dialog, int id, int key);
// One click on the left or right arrow of scroll bar `id`.
void clickScrollArrow(Dialog& dialog, int id, bool right);
// A press on the thumb of scroll bar `id`, a drag through `positions`, and
// the release.
void dragScrollThumb(Dialog& dialog, int id, const int* positions, int count);
// The window's close box.
void closeBox(Dialog& dialog);

}  // namespace user
}  // namespace ui
