// The dialog font as Qt resolves it, and the base units it gives.
#pragma once

#include <QFont>
#include <string_view>

#include "dialog_units.h"

namespace ui {

// The template's face first, then its Latin name, then the Song face
// installed with the suite.
QFont dialogFont(std::string_view face, int points);

BaseUnits baseUnitsOf(const QFont& font);

}  // namespace ui
