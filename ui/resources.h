// The program's resources by number, as the platform loads them: strings and
// icons. A number nobody registered loads as the empty string or null icon.
#pragma once

#include <QIcon>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

void registerString(int id, std::string_view text);
void registerIcon(int id, std::function<QIcon()> make);

std::string loadString(int id);
QIcon loadIcon(int id);

}  // namespace ui
