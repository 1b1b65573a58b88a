/*
 * Converts dialog units and font points to pixels; the rounding is all done in mulDiv.
 */
#include "dialog_units.h"

#include <cstdint>

namespace ui {

int averageCharWidth(int advanceOfAlphabet) { return (advanceOfAlphabet / 26 + 1) / 2; }

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (num < 0) != (c < 0);
    const std::int64_t absNum = num < 0 ? -num : num;
    const std::int64_t absC = c < 0 ? -c : c;
    // Rounds the magnitude and puts the sign back last: 7 * 6 / 4 is (42 + 2) / 4 = 11, and -7
    // gives -11.
    const std::int64_t q = (absNum + half) / absC;
    return static_cast<int>(negative ? -q : q);
}

Rect dialogRectToPixels(int x, int y, int cx, int cy, BaseUnits units) {
    return Rect{mulDiv(x, units.x, 4), mulDiv(y, units.y, 8), mulDiv(cx, units.x, 4),
                mulDiv(cy, units.y, 8)};
}

int pointsToPixels(int points) { return mulDiv(points, 96, 72); }

}  // namespace ui
