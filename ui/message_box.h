// The program's one form of message box: the text, one OK button, the
// exclamation icon, the application's title as caption. It is modal, and
// the windows' timers keep ticking while it is open.
#pragma once

#include <string_view>

namespace ui {

void messageBox(std::string_view text);

}  // namespace ui
