// A window's text as it stands, for the back end and its user actions.
#pragma once

#include <string>

struct HWND__;

namespace ui {

std::wstring windowText(HWND__* window);

}  // namespace ui
