#include "message_box.h"

#include "application.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "win32/utf16.h"

namespace ui {

using tq560::platform::toUtf16;

void messageBox(std::string_view text) {
    HWND owner = nullptr;
    if (Application* app = Application::current();
        app && app->mainWindowHandle() && IsWindowVisible(app->mainWindowHandle())) {
        owner = app->mainWindowHandle();
    }
    MessageBoxW(owner, toUtf16(text).c_str(), toUtf16(applicationTitle()).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace ui
