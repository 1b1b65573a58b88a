// Painting on a dialog; exists only while the dialog paints (between
// BeginPaint and EndPaint).
#pragma once

#include <memory>

#include "native.h"

struct HDC__;
struct tagPAINTSTRUCT;

namespace ui {

class Dialog;

class PaintContext {
public:
    explicit PaintContext(Dialog& dialog);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    HDC__* hdc() const { return hdc_; }
    // Draws `icon` at the system's icon size with its top left at (x, y).
    void drawIcon(int x, int y, const Icon& icon);

private:
    NativeWindow window_;
    std::unique_ptr<tagPAINTSTRUCT> paint_;
    HDC__* hdc_ = nullptr;
};

}  // namespace ui
