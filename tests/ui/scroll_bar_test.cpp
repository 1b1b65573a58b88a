// Scroll bar actions become the platform's scroll notifications, and the
// thumb shows the position the handler set, never the toolkit's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using tq560::test::RecordingDialog;
using Log = std::vector<std::string>;

// The handler the panel's analog outputs use: steps of 1 and 10, the thumb
// follows a drag, everything else leaves the position.
void stepLikeThePanel(RecordingDialog& dlg, int code, int pos) {
    // Steps start from the position the dialog holds, not from pos, which is used for a drag
    // alone. From 100 an arrow leads to 101 or 99 and a page to 110 or 90.
    const int now = dlg.scrollPos(50);
    switch (code) {
        case ui::SB_LINELEFT:
            // Kept at 0 or above, so a step left from 0 stays at 0.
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
        // Home, End, the end of a drag and SB_ENDSCROLL all land here and move nothing.
        default:
            break;
    }
}

// Builds the same text that RecordingDialog::OnHScroll logs for bar 50. The two formats must stay
// equal.
std::string line(int code, int pos = 0) {
    return "hscroll 50 " + std::to_string(code) + " " + std::to_string(pos);
}

// What a key sends: its code, and SB_ENDSCROLL on its release where the
// platform's bar sends that.
Log keyed(int code) {
    Log expected{line(code)};
    if (ui::user::scrollBarReports().endOnKeyRelease) expected.push_back(line(ui::SB_ENDSCROLL));
    return expected;
}

// Drops the track that a press on the thumb reports where the platform's
// bar does so, before any move.
void dropTrackOnPress(Log& log) {
    // Where a press reports no track, the log already starts with the first move and must be left
    // as it is.
    if (!ui::user::scrollBarReports().trackOnThumbPress) return;
    ASSERT_FALSE(log.empty());
    // The first 13 characters are "hscroll 50 ", which is 11 long, then the one-digit code and a
    // space. They match any track line, whatever its position.
    ASSERT_EQ(log.front().rfind(line(ui::SB_THUMBTRACK).substr(0, 13), 0), 0u) << log.front();
    log.erase(log.begin());
}

// Every test starts with bar 50 at 100 in a range of 0 to 4095 and with an empty log. There is no
// scroll handler until a test sets one, so by default notifications are logged and the position
// stays.
class ScrollBarActions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.setScrollRange(50, 0, 4095);
        dlg.setScrollPos(50, 100);
        dlg.log.clear();
    }
    // Asks the bar on the screen, whereas scrollPos gives the dialog's own value. The tests
    // compare both, because the two could drift apart.
    int thumb() { return ui::user::thumbPosition(dlg, 50); }
    RecordingDialog dlg;
};

// One user action from position 100, with the lines it must log and the position that both the
// dialog and the thumb must show afterwards.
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
        {"Right key", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::Right); },
         keyed(ui::SB_LINERIGHT), 101},
        {"Up key", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::Up); },
         keyed(ui::SB_LINELEFT), 99},
        {"Page Down", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::PageDown); },
         keyed(ui::SB_PAGERIGHT), 110},
        {"Page Up", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::PageUp); },
         keyed(ui::SB_PAGELEFT), 90},
        {"Home", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::Home); },
         keyed(ui::SB_LEFT), 100},
        {"End", [](auto& d) { ui::user::pressKeyOn(d, 50, ui::user::Key::End); },
         keyed(ui::SB_RIGHT), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 100, because the cases share one dialog and the previous one
        // may have moved the bar.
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
    const std::vector<int> targets{1000, 2000, 3000};
    ui::user::dragScrollThumb(dlg, 50, targets);
    ASSERT_NO_FATAL_FAILURE(dropTrackOnPress(dlg.log));
    // Three tracks, one for each target, then SB_THUMBPOSITION and SB_ENDSCROLL.
    ASSERT_EQ(dlg.log.size(), 5u) << ::testing::PrintToString(dlg.log);
    std::vector<int> tracked;
    for (int i = 0; i < 3; ++i) {
        const std::string prefix = line(ui::SB_THUMBTRACK, 0).substr(0, 13);
        ASSERT_EQ(dlg.log[static_cast<std::size_t>(i)].rfind(prefix, 0), 0u)
            << dlg.log[static_cast<std::size_t>(i)];
        // The position is what follows the 13-character prefix, so a track line ending in "1000"
        // gives 1000.
        tracked.push_back(std::stoi(dlg.log[static_cast<std::size_t>(i)].substr(13)));
    }
    // The toolkit's pixel grid decides the exact codes; each lies near its target.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(tracked[i], targets[i], 120);
    // The closing notification repeats the last tracked position exactly, even where that differs
    // a little from the target.
    EXPECT_EQ(dlg.log[3], line(ui::SB_THUMBPOSITION, tracked.back()));
    EXPECT_EQ(dlg.log[4], line(ui::SB_ENDSCROLL));
    EXPECT_EQ(dlg.scrollPos(50), tracked.back());
    EXPECT_EQ(thumb(), tracked.back());
}

TEST_F(ScrollBarActions, WithoutTheHandlerMovingItTheThumbStaysPut) {
    ui::user::clickScrollArrow(dlg, 50, true);
    ui::user::pressKeyOn(dlg, 50, ui::user::Key::End);
    ui::user::dragScrollThumb(dlg, 50, {3000});
    const std::size_t keyNotifications = keyed(ui::SB_RIGHT).size();
    // A drag to one target gives a track, the final position and the end, which makes 3, and one
    // more where the press itself reports a track.
    const std::size_t dragNotifications = ui::user::scrollBarReports().trackOnThumbPress ? 4u : 3u;
    // The 2 stands for the arrow's step and its end. The total is 6 where neither optional report
    // is sent, and 8 where both are.
    EXPECT_EQ(dlg.log.size(), 2u + keyNotifications + dragNotifications);
    EXPECT_EQ(dlg.scrollPos(50), 100);
    EXPECT_EQ(thumb(), 100);
}

TEST_F(ScrollBarActions, TheThumbShowsWhereTheHandlerPutsItNotWhereTheToolkitWould) {
    dlg.onScroll = [](RecordingDialog& d, int code, int pos) {
        // The jump to 4000 differs clearly from the single step to 101 that a toolkit would make
        // by itself.
        if (code == ui::SB_LINERIGHT) d.setScrollPos(50, 4000);
        // Holds the thumb at 2000 while the pointer travels on to 3000, so the shown position and
        // the pointer's part company.
        if (code == ui::SB_THUMBTRACK) d.setScrollPos(50, std::min(pos, 2000));
    };
    ui::user::clickScrollArrow(dlg, 50, true);
    EXPECT_EQ(thumb(), 4000);

    dlg.log.clear();
    ui::user::dragScrollThumb(dlg, 50, {1000, 3000});
    ASSERT_NO_FATAL_FAILURE(dropTrackOnPress(dlg.log));
    // Two tracks, the final position and the end.
    ASSERT_EQ(dlg.log.size(), 4u) << ::testing::PrintToString(dlg.log);
    // The closing notification carries where the user let go.
    const int released = std::stoi(dlg.log[2].substr(13));
    EXPECT_NEAR(released, 3000, 120);
    EXPECT_EQ(dlg.log[2], line(ui::SB_THUMBPOSITION, released));
    // The handler ignores SB_THUMBPOSITION, so letting go near 3000 leaves the thumb at the 2000
    // that was last set.
    EXPECT_EQ(thumb(), 2000);
}

TEST_F(ScrollBarActions, TheArrowAtTheEndStillNotifies) {
    dlg.onScroll = stepLikeThePanel;
    dlg.setScrollPos(50, 0);
    dlg.log.clear();
    ui::user::clickScrollArrow(dlg, 50, false);
    // At 0 the position cannot change, yet the handler is still told of the click. A bar that
    // reported only changes of value would log nothing here.
    EXPECT_EQ(dlg.log, (Log{line(ui::SB_LINELEFT), line(ui::SB_ENDSCROLL)}));
    EXPECT_EQ(dlg.scrollPos(50), 0);
}

TEST_F(ScrollBarActions, TheProgramsPositionIsKeptWithinTheRange) {
    // The return value is the position before the call, 100, while the new one is cut from 5000 to
    // 4095.
    EXPECT_EQ(dlg.setScrollPos(50, 5000), 100);
    EXPECT_EQ(dlg.scrollPos(50), 4095);
    dlg.setScrollPos(50, -3);
    EXPECT_EQ(dlg.scrollPos(50), 0);
    dlg.setScrollPos(50, 3000);
    // Narrowing the range pulls the position in with it, from 3000 to the new maximum of 2000.
    dlg.setScrollRange(50, 0, 2000);
    EXPECT_EQ(dlg.scrollPos(50), 2000);
    // None of these calls came from the user, so none of them notifies the handler, not even where
    // the position was corrected.
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(ScrollBarActions, ADisabledBarStillTakesThePrograms) {
    dlg.enableItem(50, false);
    ui::user::clickScrollArrow(dlg, 50, true);
    EXPECT_TRUE(dlg.log.empty());
    dlg.setScrollRange(50, 0, 4095);
    dlg.setScrollPos(50, 2048);
    // Setting the range and the position must not enable the bar again as a side effect.
    EXPECT_FALSE(dlg.isItemEnabled(50));
    EXPECT_EQ(dlg.scrollPos(50), 2048);
    EXPECT_EQ(thumb(), 2048);
}

}  // namespace
