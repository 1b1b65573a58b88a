// The dialog's life and its keys, as the platform gives them.
#include <gtest/gtest.h>

#include <algorithm>

#include "modal_observer.h"
#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using tq560::test::RecordingDialog;
using Log = std::vector<std::string>;

// Follows a dialog from creation through initialisation, focus, keys, timers and system menu to
// its destruction, checking the order of the logged messages. Tests of the modal run use an
// observer, whose callback runs while the dialog is open and has to end it so that doModal can
// return. The other tests call create and work on the open window directly. Timer ticks arrive
// only while events are handled, so those tests pump until the awaited tick has come.
TEST(DialogLife, ModalRunGoesFromCreationToDestruction) {
    RecordingDialog dlg;
    int shown = 0;
    ui::ScopedModalObserver observer([&](ui::NativeWindow box) {
        ++shown;
        ASSERT_EQ(ui::Dialog::fromWindow(box), &dlg);
        EXPECT_EQ(dlg.log, (Log{"create", "init"}));
        EXPECT_TRUE(ui::user::isShown(box));
        // Escape ends the dialog from within the callback. The cancel and destroy lines are
        // therefore logged after the check above and before doModal returns.
        ui::user::pressKey(dlg, ui::user::Key::Escape);
    });
    EXPECT_EQ(dlg.doModal(), ui::IDCANCEL);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.log, (Log{"create", "init", "cancel", "destroy"}));
    EXPECT_EQ(dlg.window(), nullptr);
}

TEST(DialogLife, FailedCreationShowsNothingAndReturnsMinusOne) {
    RecordingDialog dlg;
    // Any value but 0 makes OnCreate return it without calling the base class, which stops the
    // creation.
    dlg.createResult = -1;
    int shown = 0;
    ui::ScopedModalObserver observer([&](ui::NativeWindow) { ++shown; });
    EXPECT_EQ(dlg.doModal(), -1);
    EXPECT_EQ(shown, 0);
    // A failed creation gets neither an init nor a destroy line.
    EXPECT_EQ(dlg.log, (Log{"create"}));
}

TEST(DialogLife, EndingDuringInitialisationSkipsTheRun) {
    RecordingDialog dlg;
    // OnInitDialog then calls endDialog(5), and that 5 is what doModal returns although the dialog
    // was never shown.
    dlg.endDuringInit = true;
    int shown = 0;
    ui::ScopedModalObserver observer([&](ui::NativeWindow) { ++shown; });
    EXPECT_EQ(dlg.doModal(), 5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dlg.log, (Log{"create", "init", "destroy"}));
}

TEST(DialogLife, TrueFromInitialisationFocusesTheFirstTabStop) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.focusedItemId(), 10);
}

TEST(DialogLife, DisabledControlsAreSkippedForTheFirstFocus) {
    struct Disabling : RecordingDialog {
        bool OnInitDialog() override {
            RecordingDialog::OnInitDialog();
            // The button is disabled during initialisation, before the first focus is placed.
            // Returning true leaves that choice to the dialog, which passes over 10 and takes the
            // next tab stop, 11.
            enableItem(10, false);
            return true;
        }
    } dlg;
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.focusedItemId(), 11);
}

// One key press and its outcome. The log lines are those that follow "create" and "init", and ends
// tells whether the key also finishes the dialog.
struct KeyCase {
    const char* name;
    int focusId;  // 0: leave the focus where initialisation put it
    ui::user::Key key;
    Log expectedAfterInit;
    bool ends;
};

TEST(DialogLife, EnterEscapeAndTheCloseBoxAreCommands) {
    const KeyCase cases[] = {
        {"Enter on a check box is OK", 11, ui::user::Key::Enter, {"ok"}, true},
        {"Enter on a push button clicks it", 10, ui::user::Key::Enter, {"go"}, false},
        {"Enter on the first focus, a push button, clicks it",
         0,
         ui::user::Key::Enter,
         {"go"},
         false},
        {"Enter in the combo box's field is OK", 30, ui::user::Key::Enter, {"ok"}, true},
        {"Escape is Cancel", 11, ui::user::Key::Escape, {"cancel"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dlg;
        ASSERT_TRUE(dlg.create());
        // With 0 the focus stays on 10, the push button that initialisation chose, so Enter logs
        // "go" and not "ok".
        if (c.focusId) dlg.setItemFocus(c.focusId);
        ui::user::pressKey(dlg, c.key);
        Log expected{"create", "init"};
        expected.insert(expected.end(), c.expectedAfterInit.begin(), c.expectedAfterInit.end());
        EXPECT_EQ(dlg.log, expected);
        EXPECT_EQ(dlg.hasEnded(), c.ends);
    }
}

TEST(DialogLife, TheCloseBoxIsTheCloseSystemCommand) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    ui::user::closeBox(dlg);
    // OnSysCommand logs its line before it hands the command to the base class, and handling it
    // there leads to OnCancel. Hence the syscommand line comes before cancel.
    EXPECT_EQ(dlg.log, (Log{"create", "init", "syscommand 61536", "cancel"}));
    EXPECT_TRUE(dlg.hasEnded());
}

TEST(DialogLife, TimersTickIntoOnTimerAndDieWithTheWindow) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    dlg.setTimer(7, 100);
    // Setting a running id again replaces its period and adds no second timer: 7 is listed once,
    // with 50 and not 100.
    dlg.setTimer(7, 50);
    dlg.setTimer(9, 1);
    EXPECT_EQ(dlg.runningTimers(), (std::vector<int>{7, 9}));
    EXPECT_EQ(dlg.timerPeriod(7), 50);
    EXPECT_TRUE(ui::user::pumpUntil(
        [&] { return std::find(dlg.log.begin(), dlg.log.end(), "timer 9") != dlg.log.end(); }));
    EXPECT_TRUE(dlg.killTimer(9));
    // The return value tells whether a timer was running, so stopping 9 a second time gives false.
    EXPECT_FALSE(dlg.killTimer(9));
    EXPECT_EQ(dlg.runningTimers(), (std::vector<int>{7}));
    dlg.destroyWindow();
    EXPECT_TRUE(dlg.runningTimers().empty());
}

TEST(DialogLife, ATickMayStopItsOwnTimer) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    int ticks = 0;
    // The callback runs inside OnTimer, so the timer is stopped while its own tick is still being
    // handled.
    dlg.onTimer = [&](int id) {
        ++ticks;
        dlg.killTimer(id);
    };
    dlg.setTimer(3, 1);
    EXPECT_TRUE(ui::user::pumpUntil([&] { return ticks > 0; }));
    EXPECT_FALSE(dlg.isTimerRunning(3));
    dlg.setTimer(3, 1);
    EXPECT_TRUE(ui::user::pumpUntil([&] { return ticks > 1; }));
    // Each of the two starts gave exactly one tick. A timer that outlived its killTimer could have
    // pushed the count past 2.
    EXPECT_EQ(ticks, 2);
}

TEST(DialogLife, AppendedItemsCloseTheSystemMenuAndSendTheirIds) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    ui::SystemMenu* menu = dlg.systemMenu();
    ASSERT_NE(menu, nullptr);
    menu->appendSeparator();
    menu->appendItem(16, "关于(&A)...");
    const std::vector<std::string> items = ui::user::systemMenuItems(dlg);
    // The platform's own commands come first, in whatever texts it has.
    ASSERT_GE(items.size(), 3u);
    // Only the last two entries are compared, because the texts and the number of the platform's
    // own commands may differ.
    EXPECT_EQ(std::vector<std::string>(items.end() - 2, items.end()),
              (std::vector<std::string>{"-", "关于(&A)..."}));
    ui::user::chooseSystemMenuItem(dlg, 16);
    EXPECT_EQ(dlg.log.back(), "syscommand 16");
}

TEST(DialogLife, AWindowWithoutSystemMenuHasNone) {
    // The style has a title bar but lacks kSystemMenu, so there is no menu to append to or to
    // list.
    static const ui::DialogTemplate bare{8, 50, 30, "宋体", 10, "", ui::ws::kTitleBar, {}};
    RecordingDialog dlg(bare);
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.systemMenu(), nullptr);
    EXPECT_TRUE(ui::user::systemMenuItems(dlg).empty());
}

}  // namespace
