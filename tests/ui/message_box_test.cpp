// The one form of message box: text, OK, exclamation icon, the
// application's title; the timers go on while it is open.
#include "message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <algorithm>

#include "application.h"
#include "modal.h"
#include "recording_dialog.h"

namespace {

struct NamedApp : ui::Application {
    using ui::Application::Application;
    bool InitInstance() override { return false; }
};

TEST(MessageBox, HasTheTextOneOkTheExclamationAndTheApplicationsTitle) {
    const NamedApp app(nullptr);
    int boxes = 0;
    ui::ScopedModalObserver observer([&](QWidget& w) {
        ++boxes;
        auto* box = dynamic_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("计数器溢出！"));
        EXPECT_EQ(box->windowTitle().toStdString(), ui::programName());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
        box->buttons().front()->click();
    });
    ui::messageBox("计数器溢出！");
    EXPECT_EQ(boxes, 1);
}

TEST(MessageBox, ANamedApplicationGivesItsName) {
    const NamedApp app("Named");
    EXPECT_EQ(ui::applicationTitle(), "Named");
}

TEST(MessageBox, TimersKeepTickingWhileItIsOpen) {
    uitest::RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    bool tickedWhileOpen = false;
    ui::ScopedModalObserver observer([&](QWidget& w) {
        dlg.log.clear();
        dlg.setTimer(3, 1);
        tickedWhileOpen = QTest::qWaitFor(
            [&] { return std::find(dlg.log.begin(), dlg.log.end(), "timer 3") != dlg.log.end(); });
        dynamic_cast<QMessageBox&>(w).buttons().front()->click();
    });
    ui::messageBox("x");
    EXPECT_TRUE(tickedWhileOpen);
}

}  // namespace
