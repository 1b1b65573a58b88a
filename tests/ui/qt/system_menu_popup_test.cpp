// Where the window manager owns the system menu, the dialog offers its own:
// the platform's commands in the program's texts, then the appended items.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "qt_dialog.h"
#include "recording_dialog.h"

namespace {

// Builds the popup that stands in for the system menu, compares its entries in order, and triggers
// one to see its id reach the dialog as a system command. The command texts are one setting shared
// by the whole program, so the test saves the earlier ones and puts them back.
TEST(SystemMenuPopup, OffersThePlatformCommandsInTheProgramsTextsAndTheAppendedItems) {
    tq560::test::RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    ui::SystemMenu* menu = dlg.systemMenu();
    ASSERT_NE(menu, nullptr);
    menu->appendSeparator();
    menu->appendItem(16, "About(&A)...");
    const ui::SystemCommandTexts previous = ui::systemCommandTexts();
    ui::setSystemCommandTexts({"最小化(&N)", "关闭(&C)\tAlt+F4"});
    auto popup = ui::createSystemMenuPopup(dlg);
    ASSERT_NE(popup, nullptr);
    QStringList texts;
    for (QAction* action : popup->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // The entries' texts have already been copied into the list, so restoring the setting here
    // cannot affect the comparison below.
    ui::setSystemCommandTexts(previous);
    EXPECT_EQ(texts, (QStringList{"最小化(&N)", "关闭(&C)\tAlt+F4", "-", "About(&A)..."}));
    // The last action is the appended item, so triggering it must send its id, 16.
    popup->actions().back()->trigger();
    EXPECT_EQ(dlg.log.back(), "syscommand 16");
}

TEST(SystemMenuPopup, AWindowWithoutSystemMenuOffersNone) {
    static const ui::DialogTemplate bare{8, 50, 30, "宋体", 10, "", ui::ws::kTitleBar, {}};
    tq560::test::RecordingDialog dlg(bare);
    ASSERT_TRUE(dlg.create());
    EXPECT_EQ(ui::createSystemMenuPopup(dlg), nullptr);
}

}  // namespace
