// Modal runs of boxes and dialogs in the Qt back end.
#pragma once

#include "modal_observer.h"

class QDialog;

namespace ui {

// Shows `box` application-modal and runs its loop until it is done; the
// modal observer hears of it once the loop runs. Returns the box's result.
int runModal(QDialog& box);

}  // namespace ui
