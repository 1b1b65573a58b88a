// What the Qt back end offers beyond the shared dialog: its widgets by id,
// the dialog's font, the stand-in for the system menu, and conversions
// between the shared geometry and Qt's.
#pragma once

#include <QFont>
#include <QMenu>
#include <QRect>
#include <functional>
#include <memory>

#include "dialog.h"

namespace ui {

class ComboBox;
class ListCtrl;
class ScrollBar;
class ColourPatch;

// Null when the dialog has no such control or it is of another kind.
ComboBox* comboBox(const Dialog& dialog, int id);
ListCtrl* listCtrl(const Dialog& dialog, int id);
ScrollBar* scrollBar(const Dialog& dialog, int id);
ColourPatch* colourPatch(const Dialog& dialog, int id);

QFont dialogFont(const Dialog& dialog);

// The system menu as the user gets it where the window manager owns the real
// one: the platform's own commands first, in the texts the program gave
// (setSystemCommandTexts), then what was appended. Null without a system menu.
std::unique_ptr<QMenu> createSystemMenuPopup(Dialog& dialog);
std::unique_ptr<QMenu> createPopup(const SystemMenu& menu, bool canMinimize,
                                   const std::function<void(unsigned)>& command);

inline QRect toQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
inline Rect fromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }

}  // namespace ui
