/*
 * Draws a raised frame and fills its inside with the last colour given: fillSolid stores the
 * colour and asks for a repaint, and paintEvent does the painting.
 */
#include "colour_patch.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ui {

QColor toQColor(COLORREF colour) { return QColor(redOf(colour), greenOf(colour), blueOf(colour)); }

COLORREF toColorref(const QColor& colour) {
    return rgb(colour.red(), colour.green(), colour.blue());
}

ColourPatch::ColourPatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setLineWidth(2);
}

void ColourPatch::fillSolid(COLORREF colour) {
    // The same colour again changes nothing on screen; the panel refills its
    // patches on every tick.
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

COLORREF ColourPatch::renderedColour() {
    // Renders the widget afresh, so the answer does not depend on the patch being uncovered on
    // screen.
    const QImage image = grab().toImage();
    return toColorref(image.pixelColor(image.width() / 2, image.height() / 2));
}

void ColourPatch::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!colour_) return;
    QPainter painter(this);
    painter.fillRect(contentsRect(), toQColor(*colour_));
}

}  // namespace ui
