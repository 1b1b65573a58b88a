// The analog output section: every scroll notification moves the code by
// the step table and writes it; the range radios return a channel to 0 V.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "user_actions.h"

namespace {

using Calls = std::vector<std::string>;

// Builds the log entry the fake board should hold for one output write: daData(0, 5) gives
// "TQ560_DA_Data(7,0,5)". The 7 is the handle the panel gets from the fake board when a test sets
// no other.
std::string daData(int channel, int code) {
    return "TQ560_DA_Data(7," + std::to_string(channel) + "," + std::to_string(code) + ")";
}

class AnalogOutputSection : public tq560::test::PanelTest {
protected:
    void SetUp() override {
        openPanel();
        // Opening the panel already logs its own mode and data calls. With the log emptied here, a
        // test can compare the whole log with what its own actions caused.
        device.calls.clear();
    }
    // Where the user sees the thumb.
    int thumb(int id) const { return ui::user::thumbPosition(*panel, id); }
};

struct StepCase {
    const char* name;
    // A plain int, so that the table can also hold codes without a name, such as 9 and -1.
    int code;
    // New position from 0, 5, 4090 and 4095.
    std::array<int, 4> positions;
};

TEST_F(AnalogOutputSection, EveryScrollCodeMovesByItsStepAndWrites) {
    // Passed with every notification, though only the SB_THUMBTRACK row takes it over. In the
    // other rows a position of 1234 would show that the argument was used where it must be
    // ignored.
    constexpr int kThumb = 1234;
    const std::array<int, 4> starts = {0, 5, 4090, 4095};
    // Steps are 1 and 10, held within 0..4095: a page right from 4090 ends at 4095, a page left
    // from 5 at 0. Rows that repeat `starts` leave the position alone, yet still expect a write.
    const StepCase cases[] = {
        {"SB_LINELEFT", ui::SB_LINELEFT, {0, 4, 4089, 4094}},
        {"SB_LINERIGHT", ui::SB_LINERIGHT, {1, 6, 4091, 4095}},
        {"SB_PAGELEFT", ui::SB_PAGELEFT, {0, 0, 4080, 4085}},
        {"SB_PAGERIGHT", ui::SB_PAGERIGHT, {10, 15, 4095, 4095}},
        {"SB_THUMBPOSITION", ui::SB_THUMBPOSITION, starts},
        {"SB_THUMBTRACK", ui::SB_THUMBTRACK, {kThumb, kThumb, kThumb, kThumb}},
        {"SB_LEFT", ui::SB_LEFT, starts},
        {"SB_RIGHT", ui::SB_RIGHT, starts},
        {"SB_ENDSCROLL", ui::SB_ENDSCROLL, starts},
        {"9", 9, starts},
        {"-1", -1, starts},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(starts[i]));
            panel->setScrollPos(1011, starts[i]);
            // The text is blanked because many cases do not move the bar; a text that is no longer
            // empty proves that the handler wrote it again.
            panel->setItemText(1007, "");
            device.calls.clear();

            panel->sendHScroll(1011, c.code, kThumb);

            EXPECT_EQ(panel->scrollPos(1011), c.positions[i]);
            EXPECT_EQ(thumb(1011), c.positions[i]);
            // Compares the complete log, so a missing write, a second one or one to the other
            // channel fails here.
            EXPECT_EQ(device.calls, (Calls{daData(0, c.positions[i])}));
            EXPECT_NE(panel->itemText(1007), "");
        }
    }
    // Channel 1 has the other bar's position untouched.
    EXPECT_EQ(panel->scrollPos(1012), 2048);
    EXPECT_EQ(panel->itemText(1063), "0.000V");
}

TEST_F(AnalogOutputSection, OnlyTheTwoScrollBarsReachTheBoard) {
    panel->sendHScroll(1012, ui::SB_LINERIGHT, 0);
    EXPECT_EQ(device.calls, (Calls{daData(1, 2049)}));
    EXPECT_EQ(panel->itemText(1063), "0.002V");
    EXPECT_EQ(panel->scrollPos(1011), 0);
    EXPECT_EQ(panel->itemText(1007), "0.000V");

    device.calls.clear();
    // None of these ids is one of the two output bars, so the notification must neither write to
    // the board nor touch a voltage text.
    for (int id : {0, 1000, 1007}) panel->sendHScroll(id, ui::SB_LINERIGHT, 0);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(panel->itemText(1063), "0.002V");
}

struct VoltageCase {
    int scrollBarId;
    int code;
    const char* text;
};

TEST_F(AnalogOutputSection, TheVoltageTextFollowsTheChannelsRange) {
    // Channel 0 shows code * 10 / 4095, so 2047 gives 4.99878, shown as 4.999. Channel 1 shows
    // (code - 2048) * 10 / 4096, so 4095 gives 4.9976, shown as 4.998, and 2176 gives exactly
    // 0.3125.
    const VoltageCase cases[] = {
        // Channel 0 starts in 0..+10 V.
        {1011, 4095, "10.000V"},
        {1011, 1, "0.002V"},
        {1011, 0, "0.000V"},
        {1011, 2047, "4.999V"},
        // Channel 1 starts in -5..+5 V.
        {1012, 0, "-5.000V"},
        {1012, 2047, "-0.002V"},
        {1012, 2048, "0.000V"},
        {1012, 4095, "4.998V"},
        // Halves round away from zero.
        {1012, 2176, "0.313V"},
        {1012, 1920, "-0.313V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scrollBarId) + " " + std::to_string(c.code));
        device.calls.clear();
        // A thumb track sets the position to its argument, which reaches any code in one
        // notification whatever the case before left.
        panel->sendHScroll(c.scrollBarId, ui::SB_THUMBTRACK, c.code);
        // The bar ids are consecutive, so 1011 becomes channel 0 and 1012 channel 1.
        EXPECT_EQ(device.calls, (Calls{daData(c.scrollBarId - 1011, c.code)}));
        EXPECT_EQ(panel->itemText(c.scrollBarId == 1011 ? 1007 : 1063), c.text);
    }
}

TEST_F(AnalogOutputSection, TheUsersScrollingWritesOnEveryNotification) {
    ui::user::clickScrollArrow(*panel, 1011, true);
    // One click gives two notifications: the line step moves 0 to 1, then the end of the scroll
    // writes the unchanged 1 again.
    EXPECT_EQ(device.calls, (Calls{daData(0, 1), daData(0, 1)}));
    EXPECT_EQ(thumb(1011), 1);
    EXPECT_EQ(panel->itemText(1007), "0.002V");

    // SB_RIGHT and, where the platform's bar sends it, SB_ENDSCROLL on release.
    const ui::user::ScrollBarReports reports = ui::user::scrollBarReports();
    device.calls.clear();
    ui::user::pressKeyOn(*panel, 1011, ui::user::Key::End);
    // Round brackets choose the vector constructor that repeats one entry. The End key leaves the
    // thumb at 1, so each expected entry is the same.
    EXPECT_EQ(device.calls, Calls(reports.endOnKeyRelease ? 2 : 1, daData(0, 1)));
    EXPECT_EQ(thumb(1011), 1);

    // Two tracks, the release and the end; and a track at the press where
    // the platform's bar reports one.
    device.calls.clear();
    ui::user::dragScrollThumb(*panel, 1011, {1000, 3000});
    // Drops the extra track at the press, so that the indices below mean the same on every
    // platform. An empty log is left alone, as erasing from it would be undefined.
    if (reports.trackOnThumbPress && !device.calls.empty())
        device.calls.erase(device.calls.begin());
    ASSERT_EQ(device.calls.size(), 4u);
    const int last = panel->scrollPos(1011);
    // The drag need only land within 120 codes of 3000. The checks that follow use the position
    // actually reached, and the first track's value is not compared at all.
    EXPECT_NEAR(last, 3000, 120);
    EXPECT_EQ(thumb(1011), last);
    EXPECT_EQ(device.calls[1], daData(0, last));
    EXPECT_EQ(device.calls[2], daData(0, last));
    EXPECT_EQ(device.calls[3], daData(0, last));
}

struct RadioCase {
    int radio;
    // The mode call carries the ranges of both channels, so the expected text depends on the other
    // channel's range too.
    std::string modeCall;
    int scrollBarId;
    // 0 V is code 0 in the 0..+10 V range and code 2048 in the -5..+5 V range.
    int zeroVoltCode;
    int voltageBox;
    // SB_LINELEFT from 0 V shows which formula the channel now uses.
    const char* oneStepLeft;
};

TEST_F(AnalogOutputSection, ARangeRadioReturnsItsChannelToZeroVolts) {
    // The cases share one panel and build on each other: the modes start as (0,1) and go to (1,1),
    // (0,1), (0,0) and (0,1). Another order needs other mode calls.
    const RadioCase cases[] = {
        {1075, "TQ560_DA_Mode(7,1,1)", 1011, 2048, 1007, "-0.002V"},
        {1074, "TQ560_DA_Mode(7,0,1)", 1011, 0, 1007, "0.000V"},
        {1078, "TQ560_DA_Mode(7,0,0)", 1012, 0, 1063, "0.000V"},
        {1079, "TQ560_DA_Mode(7,0,1)", 1012, 2048, 1063, "-0.002V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        const int other = c.scrollBarId == 1011 ? 1012 : 1011;
        const int otherBox = c.voltageBox == 1007 ? 1063 : 1007;
        // Code 1000 is away from 0 V in both ranges, so the return of one channel and the rest of
        // the other can both be seen.
        for (int id : {1011, 1012}) panel->sendHScroll(id, ui::SB_THUMBTRACK, 1000);
        const std::string otherText = panel->itemText(otherBox);

        // The second click is on the radio that is already checked.
        for (int click = 0; click < 2; ++click) {
            device.calls.clear();
            ui::user::click(*panel, c.radio);
            EXPECT_EQ(panel->isButtonChecked(c.radio), 1);
            // The range is set before the new code is written, and a click on the checked radio
            // repeats both calls.
            EXPECT_EQ(device.calls,
                      (Calls{c.modeCall, daData(c.scrollBarId - 1011, c.zeroVoltCode)}));
            EXPECT_EQ(panel->scrollRange(c.scrollBarId), (std::pair{0, 4095}));
            EXPECT_EQ(thumb(c.scrollBarId), c.zeroVoltCode);
            EXPECT_EQ(panel->itemText(c.voltageBox), "0.000V");
            EXPECT_EQ(panel->scrollPos(other), 1000);
            EXPECT_EQ(panel->itemText(otherBox), otherText);
        }
        // From 2048 the step gives 2047 and -0.002V; from 0 the bar stays at its lower end and
        // shows 0.000V.
        panel->sendHScroll(c.scrollBarId, ui::SB_LINELEFT, 0);
        EXPECT_EQ(panel->itemText(c.voltageBox), c.oneStepLeft);
    }
}

class AnalogOutputOnTQ560L : public AnalogOutputSection {
protected:
    // Replaces the base SetUp without calling it, since that would open a panel for board type 0
    // first.
    void SetUp() override {
        openPanel(1);
        device.calls.clear();
    }
};

TEST_F(AnalogOutputOnTQ560L, TheRadiosStillServeTheDisabledScrollBars) {
    ui::user::clickScrollArrow(*panel, 1011, true);
    ui::user::pressKeyOn(*panel, 1012, ui::user::Key::Right);
    EXPECT_TRUE(device.calls.empty());

    ui::user::click(*panel, 1075);
    EXPECT_EQ(device.calls, (Calls{"TQ560_DA_Mode(7,1,1)", daData(0, 2048)}));
    EXPECT_FALSE(panel->isItemEnabled(1011));
    EXPECT_EQ(thumb(1011), 2048);
    EXPECT_EQ(panel->itemText(1007), "0.000V");

    device.calls.clear();
    ui::user::click(*panel, 1078);
    // Channel 0 keeps the range 1 that the click on 1075 gave it, hence (1,0) here.
    EXPECT_EQ(device.calls, (Calls{"TQ560_DA_Mode(7,1,0)", daData(1, 0)}));
    EXPECT_FALSE(panel->isItemEnabled(1012));
    EXPECT_EQ(thumb(1012), 0);
}

}  // namespace
