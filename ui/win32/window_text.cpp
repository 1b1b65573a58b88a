/*
 * Reads a window's text by measuring, copying, then trimming.
 */
#include "window_text.h"

#include <windows.h>

namespace ui {

std::wstring windowText(HWND window) {
    const int n = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), n + 1);
    // The measured length can exceed the copied one; this also drops the terminator's slot.
    text.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return text;
}

}  // namespace ui
