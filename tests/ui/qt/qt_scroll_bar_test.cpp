// The Qt back end's scroll bar pages as the platform's own does when the
// mouse is held in its trough.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>

#include "qt_dialog.h"
#include "recording_dialog.h"
#include "scroll_bar.h"

namespace {

using tq560::test::RecordingDialog;
using Log = std::vector<std::string>;

std::string line(int code, int pos = 0) {
    return "hscroll 50 " + std::to_string(code) + " " + std::to_string(pos);
}

class QtScrollBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.setScrollRange(50, 0, 4095);
        dlg.log.clear();
    }
    RecordingDialog dlg;
};

// Holding the mouse in the trough pages towards the pointer and stops once
// the thumb has reached it, as the platform's bar does; moving the pointer
// on while still holding pages on to it.
TEST_F(QtScrollBar, AHeldTroughPagesUpToThePointerOnly) {
    constexpr int kPage = 256;
    dlg.onScroll = [](RecordingDialog& d, int code, int) {
        if (code == ui::SB_PAGERIGHT) d.setScrollPos(50, std::min(d.scrollPos(50) + kPage, 4095));
    };
    dlg.setScrollPos(50, 0);
    ui::ScrollBar* bar = ui::scrollBar(dlg, 50);
    int repeats = 0;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [&repeats] { ++repeats; });
    // The thumb's position that centres it on a point.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 4095;
    const QStyle* style = bar->style();
    const QRect groove =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const int thumb =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .width();
    const int span = groove.width() - thumb;
    const auto valueAt = [&](int x) {
        return QStyle::sliderValueFromPosition(0, 4095, x - groove.left() - thumb / 2, span);
    };
    // The thumb covers the pointer within half its length; one page may overshoot.
    const int tolerance = kPage + (thumb / 2 + 1) * 4095 / span;

    for (const int x : {groove.left() + groove.width() / 2, groove.right() - 2}) {
        dlg.log.clear();
        const QPoint pointer(x, bar->height() / 2);
        if (repeats == 0) {
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, pointer);
        } else {
            QTest::mouseMove(bar, pointer);
        }
        // Long enough held for the thumb to cross the whole bar many times over.
        const int until = repeats + 40;
        ASSERT_TRUE(QTest::qWaitFor([&] { return repeats >= until; }, 20000));
        EXPECT_NEAR(dlg.scrollPos(50), valueAt(x), tolerance) << "pointer at " << valueAt(x);
        EXPECT_LT(dlg.log.size(), 20u);
        for (const std::string& entry : dlg.log) EXPECT_EQ(entry, line(ui::SB_PAGERIGHT));
    }
    dlg.log.clear();
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(groove.right() - 2, 1));
    EXPECT_EQ(dlg.log, Log{line(ui::SB_ENDSCROLL)});
}

}  // namespace
