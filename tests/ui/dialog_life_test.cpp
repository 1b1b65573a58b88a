// The dialog's life and its keys, as the platform gives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "modal.h"
#include "qt_dialog.h"
#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using uitest::RecordingDialog;
using Log = std::vector<std::string>;

TEST(DialogLife, ModalRunGoesFromCreationToDestruction) {
    RecordingDialog dlg;
    int shown = 0;
    ui::ScopedModalObserver observer([&](QWidget& box) {
        ++shown;
        ASSERT_EQ(ui::Dialog::fromWindow(&box), &dlg);
        EXPECT_EQ(dlg.log, (Log{"create", "init"}));
        EXPECT_TRUE(box.isVisible());
        ui::user::pressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.doModal(), ui::IDCANCEL);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.log, (Log{"create", "init", "cancel", "destroy"}));
    EXPECT_EQ(dlg.window(), nullptr);
}

TEST(DialogLife, FailedCreationShowsNothingAndReturnsMinusOne) {
    RecordingDialog dlg;
    dlg.createResult = -1;
    int shown = 0;
    ui::ScopedModalObserver observer([&](QWidget&) { ++shown; });
    EXPECT_EQ(dlg.doModal(), -1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dlg.log, (Log{"create"}));
}

TEST(DialogLife, EndingDuringInitialisationSkipsTheRun) {
    RecordingDialog dlg;
    dlg.endDuringInit = true;
    int shown = 0;
    ui::ScopedModalObserver observer([&](QWidget&) { ++shown; });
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
            enableItem(10, false);
            return true;
        }
    } dlg;
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.focusedItemId(), 11);
}

struct KeyCase {
    const char* name;
    int focusId;  // 0: leave the focus where initialisation put it
    int key;
    Log expectedAfterInit;
    bool ends;
};

TEST(DialogLife, EnterEscapeAndTheCloseBoxAreCommands) {
    const KeyCase cases[] = {
        {"Enter on a check box is OK", 11, Qt::Key_Return, {"ok"}, true},
        {"Enter on a push button clicks it", 10, Qt::Key_Return, {"go"}, false},
        {"Enter in the combo box's field is OK", 30, Qt::Key_Return, {"ok"}, true},
        {"Escape is Cancel", 11, Qt::Key_Escape, {"cancel"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dlg;
        ASSERT_TRUE(dlg.create());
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
    EXPECT_EQ(dlg.log, (Log{"create", "init", "syscommand 61536", "cancel"}));
    EXPECT_TRUE(dlg.hasEnded());
}

TEST(DialogLife, TimersTickIntoOnTimerAndDieWithTheWindow) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    dlg.setTimer(7, 100);
    dlg.setTimer(7, 50);
    dlg.setTimer(9, 1);
    EXPECT_EQ(dlg.runningTimers(), (std::vector<int>{7, 9}));
    EXPECT_EQ(dlg.timerPeriod(7), 50);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::find(dlg.log.begin(), dlg.log.end(), "timer 9") != dlg.log.end(); }));
    EXPECT_TRUE(dlg.killTimer(9));
    EXPECT_FALSE(dlg.killTimer(9));
    EXPECT_EQ(dlg.runningTimers(), (std::vector<int>{7}));
    dlg.destroyWindow();
    EXPECT_TRUE(dlg.runningTimers().empty());
}

TEST(DialogLife, ATickMayStopItsOwnTimer) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    int ticks = 0;
    dlg.onTimer = [&](int id) {
        ++ticks;
        dlg.killTimer(id);
    };
    dlg.setTimer(3, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
    EXPECT_FALSE(dlg.isTimerRunning(3));
    dlg.setTimer(3, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 1; }));
    EXPECT_EQ(ticks, 2);
}

TEST(DialogLife, TheSystemMenuOffersThePlatformCommandsAndTheAppendedItems) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    ui::SystemMenu* menu = dlg.systemMenu();
    ASSERT_NE(menu, nullptr);
    menu->appendSeparator();
    menu->appendItem(16, "About(&A)...");
    // The platform's own commands in the texts the program gives.
    const ui::SystemCommandTexts previous = ui::systemCommandTexts();
    ui::setSystemCommandTexts({"最小化(&N)", "关闭(&C)\tAlt+F4"});
    auto popup = ui::createSystemMenuPopup(dlg);
    ASSERT_NE(popup, nullptr);
    QStringList texts;
    for (QAction* action : popup->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    ui::setSystemCommandTexts(previous);
    EXPECT_EQ(texts, (QStringList{"最小化(&N)", "关闭(&C)\tAlt+F4", "-", "About(&A)..."}));
    popup->actions().back()->trigger();
    EXPECT_EQ(dlg.log.back(), "syscommand 16");
}

TEST(DialogLife, AWindowWithoutSystemMenuHasNone) {
    static const ui::DialogTemplate bare{8, 50, 30, "宋体", 10, "", ui::ws::kTitleBar, {}};
    RecordingDialog dlg(bare);
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(dlg.systemMenu(), nullptr);
    EXPECT_EQ(ui::createSystemMenuPopup(dlg), nullptr);
}

}  // namespace
