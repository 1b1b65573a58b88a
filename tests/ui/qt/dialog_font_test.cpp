// The dialog font where the template's face may not be installed.
#include "dialog_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QStringList>

namespace {

TEST(DialogFont, TheTemplatesPointSizeInPixelsAtNinetySixDpi) {
    // 10 points are 10*96/72 = 13.33 pixels, rounded to 13.
    EXPECT_EQ(ui::dialogFont("宋体", 10).pixelSize(), 13);
}

TEST(DialogFont, TheSongFaceFallsBackToTheInstalledOne) {
    const QFont font = ui::dialogFont("宋体", 10);
    const QStringList expected{QStringLiteral("宋体"), QStringLiteral("SimSun"),
                               QStringLiteral("AR PL UMing CN")};
    EXPECT_EQ(font.families(), expected);
    const QString resolved = QFontInfo(font).family();
    // QFontInfo names the face really used. The third family is required only where neither of the
    // first two was matched.
    if (resolved != QStringLiteral("宋体") && resolved != QStringLiteral("SimSun")) {
        EXPECT_EQ(resolved, QStringLiteral("AR PL UMing CN"));
    }
    const ui::BaseUnits units = ui::baseUnitsOf(font);
    // Only lower bounds, because the exact metrics depend on which face was found.
    EXPECT_GT(units.x, 3);
    EXPECT_GE(units.y, 13);
}

}  // namespace
