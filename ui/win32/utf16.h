// Text is UTF-8 in our code and UTF-16 at the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::wstring toUtf16(std::string_view text);
std::string toUtf8(std::wstring_view text);

}  // namespace ui
