/*
 * Builds a dialog's QFont from a face name and point size, and measures a QFont for its base
 * units.
 */
#include "dialog_font.h"

#include <QFontMetrics>
#include <QStringList>

namespace ui {

QFont dialogFont(std::string_view face, int points) {
    QStringList families{QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))};
    if (face == "宋体") families << QStringLiteral("SimSun");
    families << QStringLiteral("AR PL UMing CN");
    QFont font;
    font.setFamilies(families);
    // A pixel size keeps Qt from applying the screen's own DPI.
    font.setPixelSize(pointsToPixels(points));
    return font;
}

BaseUnits baseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // Width of all 52 letters together, not yet a mean.
    const int advance = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{averageCharWidth(advance), metrics.height()};
}

}  // namespace ui
