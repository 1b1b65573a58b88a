#include "message_box.h"

#include "application.h"
#include "modal_observer.h"
#include "steps.h"
#include "win32/utf16.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace ui {

using tq560::platform::toUtf16;
namespace {

// The platform's box is found from inside its own loop, where a thread
// timer fires, and told to the modal observer once. Windows are listed top
// first, so a box shown from inside another's loop is found before it.
thread_local bool boxToldOf = false;

BOOL CALLBACK findShownBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK lookForBox(HWND, UINT, UINT_PTR timer, DWORD) {
    if (boxToldOf) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findShownBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    boxToldOf = true;
    KillTimer(nullptr, timer);
    notifyModalShown(box);
}

}  // namespace

void messageBox(std::string_view text) {
    HWND owner = nullptr;
    if (Application* app = Application::current();
        app && app->mainWindowHandle() && IsWindowVisible(app->mainWindowHandle())) {
        owner = app->mainWindowHandle();
    }
    UINT_PTR timer = 0;
    if (hasModalObserver()) {
        boxToldOf = false;
        timer = SetTimer(nullptr, 0, 10, lookForBox);
    }
    MessageBoxW(owner, toUtf16(text).c_str(), toUtf16(applicationTitle()).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    if (timer) KillTimer(nullptr, timer);
    boxToldOf = true;
    steps::note({"box", 0, IDOK, 0, 0, std::string(text)});
}

}  // namespace ui
