/*
 * Finds a template row by control id; kNoId finds nothing, as several rows may carry it.
 */
#include "dialog_template.h"

#include "win_constants.h"

namespace ui {

const ControlTemplate* DialogTemplate::find(int controlId) const {
    if (controlId == kNoId) return nullptr;
    for (const auto& control : controls) {
        if (control.id == controlId) return &control;
    }
    return nullptr;
}

}  // namespace ui
