// Scroll bar actions become the platform's scroll notifications, and the
// thumb shows the position the handler set, never the toolkit's own.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <functional>

#include "qt_dialog.h"
#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using uitest::RecordingDialog;
using Log = std::vector<std::string>;

// The handler the panel's analog outputs use: steps of 1 and 10, the thumb
// follows a drag, everything else leaves the position.
void stepLikeThePanel(RecordingDialog& dlg, int code, int pos) {
    const int now = dlg.scrollPos(50);
    switch (code) {
        case ui::SB_LINELEFT:
            dlg.setScrollPos(50, std::max(now - 1, 0));
            break;
        case ui::SB_LINERIGHT:
            dlg.setScrollPos(50, std::min(now + 1, 4095));
            break;
        case ui::SB_PAGELEFT:
            dlg.setScrollPos(50, std::max(now - 10, 0));
            break;
        case ui::SB_PAGERIGHT:
            dlg.setScrollPos(50, std::min(now + 10, 4095));
            break;
        case ui::SB_THUMBTRACK:
            dlg.setScrollPos(50, pos);
            break;
        default:
            break;
    }
}

std::string line(int code, int pos = 0) {
    return "hscroll 50 " + std::to_string(code) + " " + std::to_string(pos);
}

class ScrollBarActions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.setScrollRange(50, 0, 4095);
        dlg.setScrollPos(50, 100);
        dlg.log.clear();
    }
    int thumb() { return ui::scrollBar(dlg, 50)->value(); }
    RecordingDialog dlg;
};

struct ActionCase {
    const char* name;
    std::function<void(RecordingDialog&)> act;
    Log expected;
    int position;
};

TEST_F(ScrollBarActions, EachUserActionSendsThePlatformsCodes) {
    const ActionCase cases[] = {
        {"right arrow",
         [](auto& d) { ui::user::clickScrollArrow(d, 50, true); },
         {line(ui::SB_LINERIGHT), line(ui::SB_ENDSCROLL)},
         101},
        {"left arrow",
         [](auto& d) { ui::user::clickScrollArrow(d, 50, false); },
         {line(ui::SB_LINELEFT), line(ui::SB_ENDSCROLL)},
         99},
        {"Right key",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_Right); },
         {line(ui::SB_LINERIGHT), line(ui::SB_ENDSCROLL)},
         101},
        {"Up key",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_Up); },
         {line(ui::SB_LINELEFT), line(ui::SB_ENDSCROLL)},
         99},
        {"Page Down",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_PageDown); },
         {line(ui::SB_PAGERIGHT), line(ui::SB_ENDSCROLL)},
         110},
        {"Page Up",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_PageUp); },
         {line(ui::SB_PAGELEFT), line(ui::SB_ENDSCROLL)},
         90},
        {"Home",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_Home); },
         {line(ui::SB_LEFT), line(ui::SB_ENDSCROLL)},
         100},
        {"End",
         [](auto& d) { ui::user::pressKeyOn(d, 50, Qt::Key_End); },
         {line(ui::SB_RIGHT), line(ui::SB_ENDSCROLL)},
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.setScrollPos(50, 100);
        dlg.log.clear();
        dlg.onScroll = stepLikeThePanel;
        c.act(dlg);
        EXPECT_EQ(dlg.log, c.expected);
        EXPECT_EQ(dlg.scrollPos(50), c.position);
        EXPECT_EQ(thumb(), c.position);
    }
}

TEST_F(ScrollBarActions, AThumbDragTracksThenEndsAtTheLastPosition) {
    dlg.onScroll = stepLikeThePanel;
    const int targets[] = {1000, 2000, 3000};
    ui::user::dragScrollThumb(dlg, 50, targets, 3);
    ASSERT_EQ(dlg.log.size(), 5u);
    std::vector<int> tracked;
    for (int i = 0; i < 3; ++i) {
        const std::string prefix = line(ui::SB_THUMBTRACK, 0).substr(0, 13);
        ASSERT_EQ(dlg.log[static_cast<std::size_t>(i)].rfind(prefix, 0), 0u)
            << dlg.log[static_cast<std::size_t>(i)];
        tracked.push_back(std::stoi(dlg.log[static_cast<std::size_t>(i)].substr(13)));
    }
    // The toolkit's pixel grid decides the exact codes; each lies near its target.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(tracked[static_cast<std::size_t>(i)], targets[i], 120);
    EXPECT_EQ(dlg.log[3], line(ui::SB_THUMBPOSITION, tracked.back()));
    EXPECT_EQ(dlg.log[4], line(ui::SB_ENDSCROLL));
    EXPECT_EQ(dlg.scrollPos(50), tracked.back());
    EXPECT_EQ(thumb(), tracked.back());
}

TEST_F(ScrollBarActions, WithoutTheHandlerMovingItTheThumbStaysPut) {
    ui::user::clickScrollArrow(dlg, 50, true);
    ui::user::pressKeyOn(dlg, 50, Qt::Key_End);
    const int targets[] = {3000};
    ui::user::dragScrollThumb(dlg, 50, targets, 1);
    EXPECT_EQ(dlg.log.size(), 2u + 2u + 3u);
    EXPECT_EQ(dlg.scrollPos(50), 100);
    EXPECT_EQ(thumb(), 100);
}

TEST_F(ScrollBarActions, TheThumbShowsWhereTheHandlerPutsItNotWhereTheToolkitWould) {
    dlg.onScroll = [](RecordingDialog& d, int code, int pos) {
        if (code == ui::SB_LINERIGHT) d.setScrollPos(50, 4000);
        if (code == ui::SB_THUMBTRACK) d.setScrollPos(50, std::min(pos, 2000));
    };
    ui::user::clickScrollArrow(dlg, 50, true);
    EXPECT_EQ(thumb(), 4000);
    EXPECT_EQ(ui::scrollBar(dlg, 50)->sliderPosition(), 4000);

    dlg.log.clear();
    const int targets[] = {1000, 3000};
    ui::user::dragScrollThumb(dlg, 50, targets, 2);
    ASSERT_EQ(dlg.log.size(), 4u);
    // The closing notification carries where the user let go.
    const int released = std::stoi(dlg.log[2].substr(13));
    EXPECT_NEAR(released, 3000, 120);
    EXPECT_EQ(dlg.log[2], line(ui::SB_THUMBPOSITION, released));
    EXPECT_EQ(thumb(), 2000);
    EXPECT_EQ(ui::scrollBar(dlg, 50)->sliderPosition(), 2000);
}

// Holding the mouse in the trough pages towards the pointer and stops once
// the thumb has reached it, as the platform's bar does; moving the pointer
// on while still holding pages on to it.
TEST_F(ScrollBarActions, AHeldTroughPagesUpToThePointerOnly) {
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

TEST_F(ScrollBarActions, TheArrowAtTheEndStillNotifies) {
    dlg.onScroll = stepLikeThePanel;
    dlg.setScrollPos(50, 0);
    dlg.log.clear();
    ui::user::clickScrollArrow(dlg, 50, false);
    EXPECT_EQ(dlg.log, (Log{line(ui::SB_LINELEFT), line(ui::SB_ENDSCROLL)}));
    EXPECT_EQ(dlg.scrollPos(50), 0);
}

TEST_F(ScrollBarActions, TheProgramsPositionIsKeptWithinTheRange) {
    EXPECT_EQ(dlg.setScrollPos(50, 5000), 100);
    EXPECT_EQ(dlg.scrollPos(50), 4095);
    dlg.setScrollPos(50, -3);
    EXPECT_EQ(dlg.scrollPos(50), 0);
    dlg.setScrollPos(50, 3000);
    dlg.setScrollRange(50, 0, 2000);
    EXPECT_EQ(dlg.scrollPos(50), 2000);
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(ScrollBarActions, ADisabledBarStillTakesThePrograms) {
    dlg.enableItem(50, false);
    ui::user::clickScrollArrow(dlg, 50, true);
    EXPECT_TRUE(dlg.log.empty());
    dlg.setScrollPos(50, 2048);
    EXPECT_EQ(dlg.scrollPos(50), 2048);
    EXPECT_EQ(thumb(), 2048);
}

}  // namespace
