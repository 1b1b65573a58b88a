// Painting on a dialog; exists only while the dialog paints.
#pragma once

#include <QPainter>

#include "native.h"

namespace ui {

class Dialog;

class PaintContext {
public:
    explicit PaintContext(Dialog& dialog);
    QPainter& painter() { return painter_; }
    // Draws `icon` at the system's icon size with its top left at (x, y).
    void drawIcon(int x, int y, const Icon& icon);

private:
    QPainter painter_;
};

}  // namespace ui
