// The program's resources by number, as the platform loads them: strings and
// icons. The program registers them at start (registerString, registerIcon);
// a number nobody registered loads as the empty string or a null icon.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "native.h"

namespace ui {

void registerString(int id, std::string_view text);
// `icoFile`: the bytes of an .ico file, which must outlive the program's use
// of the icon (a table compiled into the program).
void registerIcon(int id, std::span<const unsigned char> icoFile);

std::string loadString(int id);
Icon loadIcon(int id);

// The icon in an .ico file's bytes, every image it holds; null when the bytes
// are no icon. Each back end makes its own kind of icon.
Icon iconFromIcoFile(std::span<const unsigned char> icoFile);

}  // namespace ui
