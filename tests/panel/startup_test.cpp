// Start-up, board selection, the about box and the panel's end.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

#include "ORMUX.h"
#include "device_library.h"
#include "executable.h"
#include "panel_fixture.h"
#include "panel_resources.h"
#include "qt_dialog.h"
#include "user_actions.h"

namespace {

using paneltest::dismiss;
using paneltest::expectDialog;
using paneltest::PanelTest;
using Calls = std::vector<std::string>;

TEST_F(PanelTest, WithoutABoardOnlyTheMessageShowsAndTheProgramEnds) {
    device.openResult = -1;
    modal.then([](QWidget& box) {
        auto* message = dynamic_cast<QMessageBox*>(&box);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("操作句柄无效，请检查硬件是否连接正确！"));
        EXPECT_EQ(message->windowTitle().toStdString(), tq560::platform::programName());
        EXPECT_EQ(message->icon(), QMessageBox::Warning);
        EXPECT_EQ(message->buttons().size(), 1);
        dismiss(box);
    });
    CORMUXApp app(device);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(modal.shown(), 1);
    EXPECT_EQ(device.calls, (Calls{"TQ560_OpenDevice(0)"}));
    EXPECT_EQ(panelState.hDevice, -1);
}

struct SelectionCase {
    const char* name;
    std::function<void(ui::Dialog& sel)> act;
    int boardType;
};

TEST_F(PanelTest, TheBoardTypeIsTheUsersLastChoice) {
    const SelectionCase cases[] = {
        {"OK untouched", [](ui::Dialog& d) { ui::user::click(d, ui::IDOK); }, 0},
        {"TQ560L, OK",
         [](ui::Dialog& d) {
             ui::user::chooseComboEntry(d, 1080, 1);
             ui::user::click(d, ui::IDOK);
         },
         1},
        {"TQ560L, Escape",
         [](ui::Dialog& d) {
             ui::user::chooseComboEntry(d, 1080, 1);
             ui::user::pressKey(d, Qt::Key_Escape);
         },
         1},
        {"TQ560L, TQ560, OK",
         [](ui::Dialog& d) {
             ui::user::chooseComboEntry(d, 1080, 1);
             ui::user::chooseComboEntry(d, 1080, 0);
             ui::user::click(d, ui::IDOK);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panelState = PanelState{};
        device.calls.clear();
        modal.then([&](QWidget& box) {
            ui::Dialog* sel = expectDialog(box, 132);
            if (!sel) return;
            EXPECT_EQ(sel->caption(), "");
            EXPECT_EQ(sel->systemMenu(), nullptr);
            EXPECT_EQ(sel->comboCount(1080), 2);
            EXPECT_EQ(sel->comboEntry(1080, 0), "TQ560");
            EXPECT_EQ(sel->comboEntry(1080, 1), "TQ560L");
            EXPECT_EQ(sel->comboGetCurSel(1080), 0);
            EXPECT_EQ(sel->focusedItemId(), ui::IDOK);
            EXPECT_EQ(device.calls, (Calls{"TQ560_OpenDevice(0)"}));
            c.act(*sel);
        });
        modal.then([&](QWidget& box) {
            ui::Dialog* shownPanel = expectDialog(box, 102);
            if (!shownPanel) return;
            EXPECT_EQ(panelState.boardType, c.boardType);
            EXPECT_EQ(shownPanel->isItemEnabled(1064), c.boardType != 1);
            dismiss(box);
        });
        CORMUXApp app(device);
        app.InitInstance();
        EXPECT_TRUE(modal.done());
    }
}

struct EndCase {
    const char* name;
    std::function<void(ui::Dialog& panel)> act;
};

TEST_F(PanelTest, CancelEndsThePanelAndClosesTheBoardOnce) {
    const EndCase cases[] = {
        {"button 2", [](ui::Dialog& p) { ui::user::click(p, 2); }},
        {"Escape", [](ui::Dialog& p) { ui::user::pressKey(p, Qt::Key_Escape); }},
        {"close box", [](ui::Dialog& p) { ui::user::closeBox(p); }},
        {"Enter on the focused button 2",
         [](ui::Dialog& p) { ui::user::pressKey(p, Qt::Key_Return); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panelState = PanelState{};
        device.calls.clear();
        device.openResult = 42;
        modal.then(paneltest::selectBoard(0));
        modal.then([&](QWidget& box) {
            if (ui::Dialog* shownPanel = expectDialog(box, 102)) c.act(*shownPanel);
        });
        CORMUXDlg dlg(device);
        EXPECT_EQ(dlg.doModal(), ui::IDCANCEL);
        EXPECT_EQ(device.count("TQ560_CloseDevice"), 1u);
        EXPECT_EQ(device.calls.back(), "TQ560_CloseDevice(42)");
        EXPECT_EQ(dlg.window(), nullptr);
    }
}

TEST_F(PanelTest, AnOkCommandChangesNothing) {
    openPanel();
    device.calls.clear();
    panel->setItemFocus(1048);
    ui::user::pressKey(*panel, Qt::Key_Return);
    panel->sendCommand(ui::IDOK, ui::BN_CLICKED);
    EXPECT_FALSE(panel->hasEnded());
    EXPECT_TRUE(panel->window()->isVisible());
    EXPECT_EQ(panel->isButtonChecked(1048), ui::BST_UNCHECKED);
    EXPECT_TRUE(device.calls.empty());
}

void expectAboutBox(QWidget& box) {
    ui::Dialog* about = expectDialog(box, 100);
    if (!about) return;
    EXPECT_EQ(about->caption(), "TQ560 Test    TQ Lab 2026.12 V1.0");
    QStringList labels;
    for (auto* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) labels << label->text();
    }
    EXPECT_EQ(labels, (QStringList{"TQ560 1.0 版", "TQ Lab 2026.12"}));
    EXPECT_EQ(about->itemText(ui::IDOK), "确定");
    EXPECT_EQ(about->focusedItemId(), ui::IDOK);
    ui::user::click(*about, ui::IDOK);
}

TEST_F(PanelTest, TheSystemMenuEndsWithTheAboutItem) {
    openPanel();
    ui::SystemMenu* menu = panel->systemMenu();
    ASSERT_NE(menu, nullptr);
    const auto& items = menu->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].separator);
    EXPECT_FALSE(items[1].separator);
    EXPECT_EQ(items[1].id, 16u);
    EXPECT_EQ(items[1].text, "关于 ORMUX(&A)...");

    auto popup = ui::createSystemMenuPopup(*panel);
    ASSERT_NE(popup, nullptr);
    QAction* aboutItem = popup->actions().back();
    EXPECT_EQ(aboutItem->text(), QStringLiteral("关于 ORMUX(&A)..."));
    modal.then(expectAboutBox);
    aboutItem->trigger();
    EXPECT_EQ(modal.shown(), 2);
}

TEST_F(PanelTest, CommandsDifferingOnlyInTheLowFourBitsOpenTheAboutBox) {
    openPanel();
    for (unsigned id : {16u, 16u + 7u, 16u + 15u}) {
        SCOPED_TRACE(id);
        const int before = modal.shown();
        modal.then(expectAboutBox);
        panel->sendSysCommand(id);
        EXPECT_EQ(modal.shown(), before + 1);
    }
    // 32 is another command: no box, and the panel goes on.
    panel->sendSysCommand(32);
    EXPECT_TRUE(modal.done());
    EXPECT_FALSE(panel->hasEnded());
}

}  // namespace
