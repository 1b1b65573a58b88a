// What the shared dialog layer calls the Qt back end's own types.
#pragma once

#include <QIcon>

class QWidget;

namespace ui {

using NativeWindow = QWidget*;
using Icon = QIcon;

}  // namespace ui
