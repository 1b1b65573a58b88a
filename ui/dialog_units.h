// Dialog units to pixels, as the platform maps a dialog template: the base
// units come from the dialog font actually resolved, x * baseX / 4 and
// y * baseY / 8, each rounded to the nearest pixel.
#pragma once

#include "geometry.h"

namespace ui {

struct BaseUnits {
    int x;  // average character width
    int y;  // character height
};

// The platform's average width: (advance of "A".."Z" "a".."z" / 26 + 1) / 2.
int averageCharWidth(int advanceOfAlphabet);

// a * b / c rounded half away from zero, in 64 bits.
int mulDiv(int a, int b, int c);

Rect dialogRectToPixels(int x, int y, int cx, int cy, BaseUnits units);

// Pixel height of a font of `points` on a 96-dpi display, as dialog fonts
// are sized there.
int pointsToPixels(int points);

}  // namespace ui
