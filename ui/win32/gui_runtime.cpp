#include "gui_runtime.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

namespace ui {

struct GuiRuntime::State {};

// Windows always has a desktop for a window program.
GuiRuntime::GuiRuntime(int& /*argc*/, char** /*argv*/, const std::string& /*consoleProgram*/)
    : state_(std::make_unique<State>()) {
    // The report list is a common control; its class must exist before a
    // dialog template names it.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}

GuiRuntime::~GuiRuntime() = default;

}  // namespace ui
