// The one form of message box: text, OK, exclamation icon, the
// application's title; the timers go on while it is open.
#include "message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "application.h"
#include "executable.h"
#include "modal_observer.h"
#include "recording_dialog.h"
#include "user_actions.h"

namespace {

// Opens message boxes and inspects them from an observer callback, which runs while the box is
// open and must answer it so that messageBox can return. The application object supplies the box's
// title merely by existing: these tests construct it and never run it, so InitInstance just
// returns false.
struct NamedApp : ui::Application {
    using ui::Application::Application;
    bool InitInstance() override { return false; }
};

TEST(MessageBox, HasTheTextOneOkTheExclamationAndTheApplicationsTitle) {
    // Without a name of its own, the application's title falls back to the program's name, as
    // checked below.
    const NamedApp app(nullptr);
    int boxes = 0;
    ui::ScopedModalObserver observer([&](ui::NativeWindow box) {
        ++boxes;
        const auto shown = ui::user::readMessageBox(box);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->text, "计数器溢出！");
        EXPECT_EQ(shown->title, tq560::platform::programName());
        EXPECT_TRUE(shown->exclamation);
        EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
        ui::user::answerMessageBox(box);
    });
    ui::messageBox("计数器溢出！");
    EXPECT_EQ(boxes, 1);
}

TEST(MessageBox, ANamedApplicationGivesItsName) {
    const NamedApp app("Named");
    EXPECT_EQ(ui::applicationTitle(), "Named");
}

TEST(MessageBox, TimersKeepTickingWhileItIsOpen) {
    tq560::test::RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    bool tickedWhileOpen = false;
    ui::ScopedModalObserver observer([&](ui::NativeWindow box) {
        // Emptying the log first makes sure that the "timer 3" line found was logged while the box
        // was open.
        dlg.log.clear();
        dlg.setTimer(3, 1);
        tickedWhileOpen = ui::user::pumpUntil(
            [&] { return std::find(dlg.log.begin(), dlg.log.end(), "timer 3") != dlg.log.end(); });
        ui::user::answerMessageBox(box);
    });
    ui::messageBox("x");
    EXPECT_TRUE(tickedWhileOpen);
}

TEST(MessageBox, AModalDialogIsNoMessageBox) {
    tq560::test::RecordingDialog dlg;
    // Starts as true so that the final check also fails if the observer is never called.
    bool read = true;
    ui::ScopedModalObserver observer([&](ui::NativeWindow box) {
        read = ui::user::readMessageBox(box).has_value();
        // Ends the modal run, and 7 comes back from doModal.
        dlg.endDialog(7);
    });
    EXPECT_EQ(dlg.doModal(), 7);
    EXPECT_FALSE(read);
}

}  // namespace
