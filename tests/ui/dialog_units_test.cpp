/*
 * Checks the integer arithmetic that turns dialog units and point sizes into pixels. Rounded
 * multiply-and-divide comes first, then the average character width that serves as horizontal base
 * unit, then whole rectangles scaled by both base units. Expected values are fixed numbers, so no
 * installed font affects them.
 */
#include "dialog_units.h"

#include <gtest/gtest.h>

namespace {

struct MulDivCase {
    int a, b, c, expected;
};

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {331, 7, 4, 579},                  // 579.25
        {337, 14, 8, 590},                 // 589.75
        {1, 6, 4, 2},                      // 1.5
        {-1, 6, 4, -2},                    // -1.5
        {2, 6, 4, 3},                      // exact
        {0, 7, 4, 0},      {5, 7, 0, -1},  // no divisor: the platform's failure value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(DialogUnits, AverageWidthIsTheAlphabetsAdvanceOverFiftyTwoRoundedUp) {
    EXPECT_EQ(ui::averageCharWidth(52 * 7), 7);
    EXPECT_EQ(ui::averageCharWidth(330), 6);  // 330/26 = 12, (12+1)/2 = 6
    EXPECT_EQ(ui::averageCharWidth(338), 7);  // 338/26 = 13, (13+1)/2 = 7
}

TEST(DialogUnits, RectanglesScaleByAQuarterAndAnEighthOfTheBaseUnits) {
    const ui::BaseUnits units{7, 14};
    // x is 282*7/4 = 493.5, so 494; the height is 14*14/8 = 24.5, so 25. Each of the four values
    // is rounded by itself.
    EXPECT_EQ(ui::dialogRectToPixels(282, 304, 35, 14, units), (ui::Rect{494, 532, 61, 25}));
    EXPECT_EQ(ui::dialogRectToPixels(0, 0, 331, 337, units), (ui::Rect{0, 0, 579, 590}));
    const ui::BaseUnits small{6, 12};
    EXPECT_EQ(ui::dialogRectToPixels(7, 3, 318, 75, small), (ui::Rect{11, 5, 477, 113}));
}

TEST(DialogUnits, PointSizesBecomePixelsAtNinetySixDpi) {
    // 10*96/72 is 13.33, so 13; 9 points give exactly 12.
    EXPECT_EQ(ui::pointsToPixels(10), 13);
    EXPECT_EQ(ui::pointsToPixels(9), 12);
}

}  // namespace
