// The panel's state after its initialisation, on both board types, and the
// timer dispatch.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>

#include "combo_box.h"
#include "list_ctrl.h"
#include "panel_fixture.h"
#include "qt_dialog.h"

namespace {

using tq560::test::PanelTest;
using Calls = std::vector<std::string>;

struct BoardCase {
    int boardType;
    std::vector<int> disabled;
};

TEST_F(PanelTest, InitialisationBringsBoardAndControlsToTheirStartValues) {
    // Board type 1 disables the same controls as type 0 and also both counter buttons and both
    // output bars.
    const BoardCase cases[] = {
        {0, {1006, 1065, 1073, 1060, 1061}},
        {1, {1006, 1065, 1073, 1060, 1061, 1064, 1066, 1011, 1012}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boardType);
        panelState = PanelState{};
        // Closing the panel of the case before has left an entry in the log, which would spoil the
        // exact comparison below.
        device.calls.clear();
        openPanel(c.boardType);

        // The order counts: the board is opened first, the output ranges are set before the codes,
        // and codes 0 and 2048 both mean 0 V in the range their channel starts in.
        EXPECT_EQ(device.calls,
                  (Calls{"TQ560_OpenDevice(0)", "TQ560_DA_Mode(7,0,1)", "TQ560_DA_Data(7,0,0)",
                         "TQ560_DA_Data(7,1,2048)", "TQ560_DO(7,0)"}));
        EXPECT_EQ(panelState.hDevice, 7);
        EXPECT_EQ(panelState.boardType, c.boardType);

        for (int id : {1060, 1061, 1070, 1071, 1072, 1073, 1074, 1075, 1078, 1079}) {
            // 1074 and 1079 have to agree with daMode0 = 0 and daMode1 = 1 below, and 1072 with
            // the mode and range values next to them.
            const bool checked = id == 1072 || id == 1074 || id == 1079 || id == 1060;
            EXPECT_EQ(panel->isButtonChecked(id), checked ? 1 : 0) << id;
        }
        for (int id = 1033; id <= 1048; ++id) EXPECT_EQ(panel->isButtonChecked(id), 0) << id;

        for (const auto& control : panel->dialogTemplate().controls) {
            // Controls without an id cannot be looked up one by one, so they are left out.
            if (control.id == ui::kNoId) continue;
            const bool disabled =
                std::find(c.disabled.begin(), c.disabled.end(), control.id) != c.disabled.end();
            // Goes through the whole template, so a control that is disabled without being listed
            // fails as well.
            EXPECT_EQ(panel->isItemEnabled(control.id), !disabled) << control.id;
        }

        EXPECT_EQ(panel->itemText(1007), "0.000V");
        EXPECT_EQ(panel->itemText(1063), "0.000V");
        EXPECT_EQ(panel->itemText(1008), "0");
        EXPECT_EQ(panel->itemText(1009), "0Hz");
        EXPECT_EQ(panel->itemText(1049), "0x0");
        // The input word stays empty because timer 2 has not ticked yet; the patches have no
        // colour for the same reason.
        EXPECT_EQ(panel->itemText(1050), "");

        EXPECT_EQ(panelState.daMode0, 0);
        EXPECT_EQ(panelState.daMode1, 1);
        EXPECT_EQ(panelState.adMode, 0);
        EXPECT_EQ(panelState.adRange, 2);
        EXPECT_EQ(panelState.startChannel, 0);
        EXPECT_EQ(panelState.stopChannel, 15);
        EXPECT_EQ(panelState.doWord, 0);
        EXPECT_EQ(panelState.diWord, 0);

        const ui::ListCtrl* list = ui::listCtrl(*panel, 1000);
        // Stops the test here, since the lines below go through the pointer and index the columns.
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->columns().size(), 3u);
        const std::pair<const char*, int> columns[] = {
            {"通道号", 54}, {"采样数值", 73}, {"电压值", 77}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(list->columns()[i].heading, columns[i].first);
            EXPECT_EQ(list->columns()[i].align, ui::ColumnAlign::Centre);
            EXPECT_EQ(list->columnWidth(static_cast<int>(i)), columns[i].second);
        }
        ASSERT_EQ(panel->listItemCount(1000), 16);
        for (int i = 0; i < 16; ++i) {
            // Each channel starts in the row of its own number, with the value and voltage cells
            // still empty.
            EXPECT_EQ(panelState.rowIndex[static_cast<std::size_t>(i)], i);
            EXPECT_EQ(panel->listItemText(1000, i, 0), std::to_string(i));
            EXPECT_EQ(panel->listItemText(1000, i, 1), "");
            EXPECT_EQ(panel->listItemText(1000, i, 2), "");
        }

        for (int id : {1051, 1052}) {
            ASSERT_EQ(panel->comboCount(id), 16) << id;
            for (int p = 0; p < 16; ++p) EXPECT_EQ(panel->comboEntry(id, p), std::to_string(p));
        }
        EXPECT_EQ(panel->comboGetCurSel(1051), 0);
        EXPECT_EQ(panel->comboGetCurSel(1052), 15);
        EXPECT_EQ(panel->itemText(1052), "15");

        for (int id : {1011, 1012}) EXPECT_EQ(panel->scrollRange(id), (std::pair{0, 4095})) << id;
        EXPECT_EQ(panel->scrollPos(1011), 0);
        // The middle code, which is 0 V in channel 1's -5..+5 V range.
        EXPECT_EQ(panel->scrollPos(1012), 2048);

        EXPECT_EQ(panel->runningTimers(), (std::vector<int>{2}));
        EXPECT_EQ(panel->timerPeriod(2), 100);
        EXPECT_EQ(panel->focusedItemId(), 2);

        for (int id = 1017; id <= 1032; ++id) EXPECT_EQ(panel->patchColour(id), std::nullopt);
        // Closes this case's panel, and with it its board, before the next case opens another.
        panel.reset();
    }
}

TEST_F(PanelTest, TheIconIsTheWindowsBigSmallAndDragIcon) {
    openPanel();
    const QIcon big = panel->icon(true);
    ASSERT_FALSE(big.isNull());
    EXPECT_TRUE(big.availableSizes().contains(QSize(36, 36)));
    // Equal cache keys mean that the very same icon is handed out, not merely one that looks
    // alike.
    EXPECT_EQ(panel->icon(false).cacheKey(), big.cacheKey());
    EXPECT_EQ(panel->queryDragIcon().cacheKey(), big.cacheKey());
    EXPECT_FALSE(panel->window()->windowIcon().isNull());
}

TEST_F(PanelTest, AnUnknownTimerGetsOnlyTheDefaultProcessing) {
    openPanel();
    device.calls.clear();
    // The panel's own timers are 1 to 4, so these ids have no handler; a default branch that did
    // any board work would show in the log.
    for (int id : {0, 5, 99}) panel->tick(id);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(panel->runningTimers(), (std::vector<int>{2}));
    EXPECT_EQ(panel->itemText(1049), "0x0");
}

TEST_F(PanelTest, DestroyingThePanelClosesTheBoardOnceWithItsHandle) {
    // A handle other than the usual 7 proves that the close uses what the open returned.
    device.openResult = 3;
    openPanel();
    panel->destroyWindow();
    // The second call and the destruction that follows must both find the board already closed.
    panel->destroyWindow();
    panel.reset();
    EXPECT_EQ(device.count("TQ560_CloseDevice"), 1u);
    EXPECT_EQ(device.calls.back(), "TQ560_CloseDevice(3)");
}

TEST_F(PanelTest, WhileMinimisedThePanelPaintsItsIconCentred) {
    openPanel();
    panel->window()->showMinimized();
    ASSERT_TRUE(panel->isIconic());
    // Grabbing renders the widget into a picture, so the icon painting can be checked without a
    // real minimised window on a screen.
    const QImage painted = panel->window()->grab().toImage();
    const QImage icon = panel->icon(true).pixmap(32, 32).toImage();
    // Uses the same origin function the last test checks by numbers, so a failure here points at
    // the painting.
    const ui::Point at = minimisedIconOrigin(panel->clientRect(), 32, 32);
    const QPoint origin(at.x, at.y);
    // Three points spread over the icon, compared with the same points of the 32 x 32 original,
    // catch a shifted or scaled picture.
    for (const QPoint p : {QPoint(4, 16), QPoint(16, 5), QPoint(27, 27)}) {
        EXPECT_EQ(painted.pixelColor(origin + p), icon.pixelColor(p)) << p.x() << "," << p.y();
    }
    const QColor face = panel->window()->palette().color(QPalette::Window);
    // A point three pixels up and left of the icon must still have the window's background colour.
    EXPECT_EQ(painted.pixelColor(origin - QPoint(3, 3)), face);
}

TEST(MinimisedIcon, IsCentredWithTheHalvesTruncated) {
    struct Case {
        ui::Rect client;
        ui::Point origin;
    };
    // The origin is (size - 32 + 1) / 2 in each direction: 36 gives 5 / 2 = 2, 37 gives 6 / 2 = 3
    // and 40 gives 9 / 2 = 4.
    const Case cases[] = {
        {{0, 0, 36, 36}, {2, 2}},
        {{0, 0, 37, 40}, {3, 4}},
        {{0, 0, 0, 0}, {-15, -15}},  // (-31)/2 truncates toward zero
    };
    for (const auto& c : cases) EXPECT_EQ(minimisedIconOrigin(c.client, 32, 32), c.origin);
}

}  // namespace
