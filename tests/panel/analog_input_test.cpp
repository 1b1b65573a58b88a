// The analog input section: its three states, both ticks over a channel
// range, the cell texts, and the channel, range and mode choices.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "panel_fixture.h"
#include "user_actions.h"

namespace {

using Calls = std::vector<std::string>;
using Cells = std::pair<std::string, std::string>;

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Every test starts from a freshly opened panel, with the fake board behind it and `panelState`
// open to inspection.
class AnalogInputSection : public tq560::test::PanelTest {
protected:
    void SetUp() override { openPanel(); }

    // Column 1 is the code and column 2 the voltage text; column 0 holds the channel number and is
    // not part of the pair.
    Cells cells(int row) const {
        return {panel->listItemText(1000, row, 1), panel->listItemText(1000, row, 2)};
    }
    // Marks every value cell, so a test sees which ones a handler rewrites.
    void markAllCells() {
        // Runs to 16 in differential mode too, where the list has only eight rows, so writing to a
        // row that is not there must do no harm.
        for (int row = 0; row < 16; ++row) {
            panel->listSetItemText(1000, row, 1, "code" + std::to_string(row));
            panel->listSetItemText(1000, row, 2, "mv" + std::to_string(row));
        }
    }
    void expectAllBlank() {
        // Goes by the rows the list has now, so it suits both modes; an empty list would pass,
        // which is why the mode test checks the row count separately.
        for (int row = 0; row < panel->listItemCount(1000); ++row) {
            EXPECT_EQ(cells(row), (Cells{"", ""})) << "row " << row;
        }
    }
    // Acts as a user does, so a disabled button ignores it; tests that need the handler regardless
    // use sendCommand instead.
    void press(int id) { ui::user::click(*panel, id); }
    std::vector<std::string> comboEntries(int id) const {
        std::vector<std::string> entries;
        for (int p = 0; p < panel->comboCount(id); ++p) entries.push_back(panel->comboEntry(id, p));
        return entries;
    }
};

// Both ends are included: numbers(5, 15) gives eleven texts, "5" to "15".
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> texts;
    for (int i = first; i <= last; ++i) texts.push_back(std::to_string(i));
    return texts;
}

struct StateCase {
    const char* name;
    std::vector<int> presses;
    bool startEnabled;  // 1005
    bool scanEnabled;   // 1081
    bool stopEnabled;   // 1006
    bool combosEnabled;
    // Compared as a whole with runningTimers(), so the order counts. Timer 1 reads channel by
    // channel and timer 4 scans; timer 2 runs in all three states.
    std::vector<int> timers;
};

TEST_F(AnalogInputSection, ButtonsMoveBetweenTheThreeStates) {
    // Starting one kind of sampling while the other runs swaps timers 1 and 4 without a stop
    // between. In the last case 1006 is still disabled when pressed and so is the second 1005,
    // which leaves the same state as a single 1005.
    const StateCase cases[] = {
        {"start-up", {}, true, true, false, true, {2}},
        {"启动AD", {1005}, false, true, true, false, {1, 2}},
        {"ADScan", {1081}, true, false, true, false, {2, 4}},
        {"启动AD, ADScan", {1005, 1081}, true, false, true, false, {2, 4}},
        {"ADScan, 启动AD", {1081, 1005}, false, true, true, false, {1, 2}},
        {"启动AD, 暂停AD", {1005, 1006}, true, true, false, true, {2}},
        {"ADScan, 暂停AD", {1081, 1006}, true, true, false, true, {2}},
        {"disabled buttons ignored", {1006, 1005, 1005}, false, true, true, false, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old panel goes before the state is reset and a new one opened, so no case inherits
        // buttons, timers or values from the one before. The call list is cleared after opening,
        // so that the final check covers the presses alone.
        panel.reset();
        panelState = PanelState{};
        openPanel();
        device.calls.clear();
        for (int id : c.presses) press(id);

        EXPECT_EQ(panel->isItemEnabled(1005), c.startEnabled);
        EXPECT_EQ(panel->isItemEnabled(1081), c.scanEnabled);
        EXPECT_EQ(panel->isItemEnabled(1006), c.stopEnabled);
        EXPECT_EQ(panel->isItemEnabled(1051), c.combosEnabled);
        EXPECT_EQ(panel->isItemEnabled(1052), c.combosEnabled);
        EXPECT_EQ(panel->runningTimers(), c.timers);
        for (int id : c.timers) EXPECT_EQ(panel->timerPeriod(id), 100) << id;
        // Starting and stopping talk to nobody; only ticks reach the board.
        EXPECT_TRUE(device.calls.empty());
    }
}

TEST_F(AnalogInputSection, EveryStartBlanksAndStoppingKeepsTheLastValues) {
    // The two sources hold different codes, so the text in a cell tells which tick filled it.
    device.adCodes.fill(2048);
    device.scanCodes.fill(4095);

    press(1005);
    panel->tick(1);
    // The range at start-up is 2, which gives 2048 * 10000 / 4096 - 5000 = 0.0. The number is
    // padded to six characters, hence the three spaces.
    EXPECT_EQ(cells(3), (Cells{"2048", "   0.0mV"}));

    press(1006);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(cells(row).first, "2048") << row;

    press(1081);
    expectAllBlank();
    panel->tick(4);
    EXPECT_EQ(cells(3), (Cells{"4095", "4997.6mV"}));

    // Switching from scanning to channel by channel blanks at once too.
    press(1005);
    // Checked before any tick, so the blanks can only come from the button press itself.
    expectAllBlank();
    EXPECT_EQ(panel->runningTimers(), (std::vector<int>{1, 2}));
}

struct TickCase {
    const char* name;
    int button;
    int timer;
    Calls calls;
};

TEST_F(AnalogInputSection, BothTicksFillOnlyTheRowsOfTheChosenRange) {
    // Channels 5 to 9, with codes whose texts differ in every way that matters.
    const int codes[] = {2048, 2112, 1984, 4095, 0};
    // 2112 gives 5156.25 - 5000 = 156.25 and 1984 gives -156.25, both shown with one decimal. The
    // last text is a character longer than the others because -5000.0 does not fit in six.
    const Cells shown[] = {{"2048", "   0.0mV"},
                           {"2112", " 156.3mV"},
                           {"1984", "-156.3mV"},
                           {"4095", "4997.6mV"},
                           {"0", "-5000.0mV"}};
    for (int k = 0; k < 5; ++k) {
        // Single conversions are looked up by channel number, but a scan fills its buffer from
        // index 0 with the first channel scanned: channel 5 is adCodes[5] and scanCodes[0].
        device.adCodes[at(5 + k)] = codes[k];
        device.scanCodes[at(k)] = codes[k];
    }
    // The start channel must be chosen first, since that rebuilds the stop list as 5 to 15; entry
    // 4 of the new list is then channel 9.
    ui::user::chooseComboEntry(*panel, 1051, 5);
    ui::user::chooseComboEntry(*panel, 1052, 4);
    ASSERT_EQ(panelState.startChannel, 5);
    ASSERT_EQ(panelState.stopChannel, 9);

    const TickCase cases[] = {
        {"channel by channel",
         1005,
         1,
         {"TQ560_AD(7,5,2,0,10)", "TQ560_AD(7,6,2,0,10)", "TQ560_AD(7,7,2,0,10)",
          "TQ560_AD(7,8,2,0,10)", "TQ560_AD(7,9,2,0,10)"}},
        {"scan", 1081, 4, {"TQ560_AD_Scan(7,5,9,2,0,*)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.button);
        // Has to follow the press, which blanks the cells and would wipe the marks.
        markAllCells();
        // What row 5 shows while the board is asked: nothing new before the
        // whole pass has been read.
        std::vector<std::string> duringPass;
        // Runs on each board call, so it samples row 5 five times in the channel by channel pass
        // and once in the scan.
        device.onCall = [&](const std::string&) { duringPass.push_back(cells(5).first); };
        device.calls.clear();

        panel->tick(c.timer);

        EXPECT_EQ(device.calls, c.calls);
        for (const auto& seen : duringPass) EXPECT_EQ(seen, "code5");
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(cells(5 + k), shown[k]) << "channel " << 5 + k;
            // The state's texts count from the start of the range, unlike the rows: index 0
            // belongs to channel 5.
            EXPECT_EQ(panelState.codeText[at(k)], shown[k].first);
            EXPECT_EQ(panelState.mvText[at(k)], shown[k].second);
        }
        for (int row : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15}) {
            EXPECT_EQ(cells(row), (Cells{"code" + std::to_string(row), "mv" + std::to_string(row)}))
                << "row " << row;
        }
        // The callback refers to `duringPass`, which ends with this round, so it must not stay
        // installed for the next one.
        device.onCall = nullptr;
    }
}

TEST_F(AnalogInputSection, AFailedScanShowsZeroCodesNotTheLastOnes) {
    device.scanCodes.fill(3000);
    press(1081);
    panel->tick(4);
    ASSERT_EQ(cells(0).first, "3000");

    // Makes the next scan return -1. The rows must then show code 0, which is -5000.0mV in range
    // 2, although the board's codes are still 3000.
    device.scanResults = {-1};
    panel->tick(4);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(cells(row), (Cells{"0", "-5000.0mV"})) << row;
}

struct TextCase {
    int rangeRadio;
    int code;
    Cells shown;
};

TEST_F(AnalogInputSection, CellTextsFollowTheRangesFormula) {
    // The expected texts fix the divisors: 1070 and 1071 reach full scale at 4095 (2048 * 5000 /
    // 4095 = 2500.6), while 1072 divides by 4096 and so stops at 4997.6. Values outside the code
    // range follow the same line: -1 gives -2.4 - 5000 = -5002.4.
    const TextCase cases[] = {
        {1072, 2048, {"2048", "   0.0mV"}},
        {1070, 4095, {"4095", "5000.0mV"}},
        {1072, 0, {"0", "-5000.0mV"}},
        {1071, 4095, {"4095", "10000.0mV"}},
        {1073, 0, {"0", "-10000.0mV"}},
        {1070, 2048, {"2048", "2500.6mV"}},
        // Halves round away from zero.
        {1072, 2112, {"2112", " 156.3mV"}},
        {1072, 1984, {"1984", "-156.3mV"}},
        // A board answering outside 0..4095 is shown as it answered.
        {1070, 5000, {"5000", "6105.0mV"}},
        {1072, -1, {"-1", "-5002.4mV"}},
    };
    // One channel: each tick is one conversion.
    ui::user::chooseComboEntry(*panel, 1052, 0);
    ASSERT_EQ(panelState.stopChannel, 0);
    press(1005);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rangeRadio) + " " + std::to_string(c.code));
        // 1073 is disabled for the whole run; its handler is reached directly.
        panel->sendCommand(c.rangeRadio, ui::BN_CLICKED);
        device.adCodes[0] = c.code;
        device.calls.clear();
        panel->tick(1);
        // The range passed to the board is the radio's id less 1070, so 1072 asks for range 2.
        EXPECT_EQ(device.calls,
                  (Calls{"TQ560_AD(7,0," + std::to_string(c.rangeRadio - 1070) + ",0,10)"}));
        EXPECT_EQ(cells(0), c.shown);
    }
}

TEST_F(AnalogInputSection, ARangeChosenWhileSamplingAppliesFromTheNextTick) {
    device.adCodes.fill(4095);
    press(1005);
    panel->tick(1);
    ASSERT_EQ(cells(15), (Cells{"4095", "4997.6mV"}));

    device.calls.clear();
    press(1070);
    EXPECT_EQ(panelState.adRange, 0);
    EXPECT_EQ(panel->isButtonChecked(1070), 1);
    EXPECT_TRUE(device.calls.empty());
    // The old text stays until the next tick. The code is 4095 both times, so the change from
    // 4997.6 to 5000.0 below comes from the range alone.
    EXPECT_EQ(cells(15), (Cells{"4095", "4997.6mV"}));
    EXPECT_EQ(panel->runningTimers(), (std::vector<int>{1, 2}));

    panel->tick(1);
    EXPECT_EQ(device.calls.front(), "TQ560_AD(7,0,0,0,10)");
    EXPECT_EQ(device.calls.back(), "TQ560_AD(7,15,0,0,10)");
    EXPECT_EQ(cells(15), (Cells{"4095", "5000.0mV"}));
}

struct StartChannelCase {
    const char* name;
    int modeRadio;
    int start;
    int last;
};

TEST_F(AnalogInputSection, AStartChannelRebuildsTheStopChannelsInEitherMode) {
    const StartChannelCase cases[] = {
        {"single-ended", 1060, 5, 15},
        {"differential", 1061, 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set in both cases, since the second would otherwise start from the channels
        // the first one left.
        panel->sendCommand(c.modeRadio, ui::BN_CLICKED);
        markAllCells();

        ui::user::chooseComboEntry(*panel, 1051, c.start);

        EXPECT_EQ(panelState.startChannel, c.start);
        EXPECT_EQ(panelState.stopChannel, c.last);
        // The stop list begins at the start channel, so a selection index is an offset: with start
        // 5, index 10 is channel 15. The start list below keeps all channels of the mode.
        EXPECT_EQ(comboEntries(1052), numbers(c.start, c.last));
        EXPECT_EQ(panel->comboGetCurSel(1052), c.last - c.start);
        EXPECT_EQ(panel->itemText(1052), std::to_string(c.last));
        EXPECT_EQ(comboEntries(1051), numbers(0, c.last));
        EXPECT_EQ(panel->comboGetCurSel(1051), c.start);
        expectAllBlank();

        markAllCells();
        ui::user::chooseComboEntry(*panel, 1052, 2);
        EXPECT_EQ(panelState.stopChannel, c.start + 2);
        expectAllBlank();

        device.calls.clear();
        // No start button was pressed here, so timer 4 is not running; the tick is delivered to
        // its handler all the same.
        panel->tick(4);
        EXPECT_EQ(device.calls, (Calls{"TQ560_AD_Scan(7," + std::to_string(c.start) + "," +
                                       std::to_string(c.start + 2) + ",2," +
                                       std::to_string(c.modeRadio - 1060) + ",*)"}));
    }
}

TEST_F(AnalogInputSection, ASelectionChangeWithoutAnEntryChangesNothing) {
    ui::user::chooseComboEntry(*panel, 1051, 4);
    markAllCells();
    device.calls.clear();

    for (int id : {1051, 1052}) {
        SCOPED_TRACE(id);
        // With -1 no entry is selected, and the notification is then sent by hand. A handler that
        // took -1 for an entry would move the channels or blank the marked rows.
        panel->comboSetCurSel(id, -1);
        panel->sendCommand(id, ui::CBN_SELCHANGE);
        EXPECT_EQ(panelState.startChannel, 4);
        EXPECT_EQ(panelState.stopChannel, 15);
        EXPECT_EQ(comboEntries(1052), numbers(4, 15));
        EXPECT_EQ(cells(0), (Cells{"code0", "mv0"}));
    }
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(AnalogInputSection, DifferentialModeHasEightRowsAndSingleEndedSixteenAgain) {
    press(1005);
    // Sent as a command while sampling runs, when the channel lists are disabled; the handler
    // still has to rebuild them and set the range to channels 0 to 7.
    panel->sendCommand(1061, ui::BN_CLICKED);

    EXPECT_EQ(panelState.adMode, 1);
    EXPECT_EQ(panelState.startChannel, 0);
    EXPECT_EQ(panelState.stopChannel, 7);
    EXPECT_EQ(comboEntries(1051), numbers(0, 7));
    EXPECT_EQ(comboEntries(1052), numbers(0, 7));
    EXPECT_EQ(panel->comboGetCurSel(1051), 0);
    EXPECT_EQ(panel->comboGetCurSel(1052), 7);
    ASSERT_EQ(panel->listItemCount(1000), 8);
    for (int j = 0; j < 8; ++j) EXPECT_EQ(panel->listItemText(1000, j, 0), std::to_string(j));
    // The row table keeps its sixteen entries in differential mode, although only eight rows are
    // left in the list.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(panelState.rowIndex[at(n)], n) << n;
    expectAllBlank();
    // Sampling goes on as it was.
    EXPECT_EQ(panel->runningTimers(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(panel->isItemEnabled(1005));
    EXPECT_FALSE(panel->isItemEnabled(1051));

    device.adCodes.fill(2048);
    device.calls.clear();
    panel->tick(1);
    ASSERT_EQ(device.calls.size(), 8u);
    EXPECT_EQ(device.calls.back(), "TQ560_AD(7,7,2,1,10)");
    EXPECT_EQ(cells(7), (Cells{"2048", "   0.0mV"}));

    // Blanking walks all sixteen row indices, eight of them gone.
    press(1081);
    expectAllBlank();
    EXPECT_EQ(panel->listItemCount(1000), 8);

    // Scanning is running by now, so the way back to sixteen rows is also taken during sampling.
    panel->sendCommand(1060, ui::BN_CLICKED);
    EXPECT_EQ(panelState.adMode, 0);
    EXPECT_EQ(panelState.stopChannel, 15);
    EXPECT_EQ(comboEntries(1051), numbers(0, 15));
    EXPECT_EQ(comboEntries(1052), numbers(0, 15));
    EXPECT_EQ(panel->comboGetCurSel(1052), 15);
    ASSERT_EQ(panel->listItemCount(1000), 16);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(panel->listItemText(1000, j, 0), std::to_string(j));
    expectAllBlank();
}

}  // namespace
