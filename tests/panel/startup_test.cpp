// Start-up, board selection, the about box and the panel's end.
#include <gtest/gtest.h>

#include "ORMUX.h"
#include "device_library.h"
#include "executable.h"
#include "panel_fixture.h"
#include "panel_resources.h"
#include "user_actions.h"

namespace {

using tq560::test::dismiss;
using tq560::test::expectDialog;
using tq560::test::PanelTest;
using Calls = std::vector<std::string>;

// Runs the program from board opening to panel close against a device that records its calls, with
// a user's clicks and keys played into the real dialogs. Handlers are queued with modal.then()
// before the call that opens a dialog, because that call returns only once the dialog is closed;
// they are taken in the order the dialogs appear. The tests then compare device.calls and the
// global panelState with what the user did. Loops over several cases reset both, so that one case
// cannot lend its result to the next.
TEST_F(PanelTest, WithoutABoardOnlyTheMessageShowsAndTheProgramEnds) {
    device.openResult = -1;
    modal.then([](ui::NativeWindow box) {
        const auto message = ui::user::readMessageBox(box);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, "操作句柄无效，请检查硬件是否连接正确！");
        EXPECT_EQ(message->title, tq560::platform::programName());
        EXPECT_TRUE(message->exclamation);
        EXPECT_EQ(message->buttons.size(), 1u);
        dismiss(box);
    });
    CORMUXApp app(device);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(modal.shown(), 1);
    // The open attempt is the sole call: a board that failed to open is not closed either.
    EXPECT_EQ(device.calls, (Calls{"TQ560_OpenDevice(0)"}));
    EXPECT_EQ(panelState.hDevice, -1);
}

struct SelectionCase {
    const char* name;
    std::function<void(ui::Dialog& sel)> act;
    int boardType;
};

// Escape still opens the panel and keeps the type chosen before it, so leaving the selection does
// not undo the choice.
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
             ui::user::pressKey(d, ui::user::Key::Escape);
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
        // The second case leaves boardType at 1, which the third also expects; without the reset,
        // the third could pass even if Escape lost the choice.
        panelState = PanelState{};
        device.calls.clear();
        modal.then([&](ui::NativeWindow box) {
            ui::Dialog* sel = expectDialog(box, 132);
            if (!sel) return;
            EXPECT_EQ(sel->caption(), "");
            EXPECT_EQ(sel->systemMenu(), nullptr);
            EXPECT_EQ(sel->comboCount(1080), 2);
            EXPECT_EQ(sel->comboEntry(1080, 0), "TQ560");
            EXPECT_EQ(sel->comboEntry(1080, 1), "TQ560L");
            EXPECT_EQ(sel->comboGetCurSel(1080), 0);
            EXPECT_EQ(sel->focusedItemId(), ui::IDOK);
            // The board is opened before the selection shows, and nothing else has been asked of
            // it yet.
            EXPECT_EQ(device.calls, (Calls{"TQ560_OpenDevice(0)"}));
            c.act(*sel);
        });
        modal.then([&](ui::NativeWindow box) {
            ui::Dialog* shownPanel = expectDialog(box, 102);
            if (!shownPanel) return;
            EXPECT_EQ(panelState.boardType, c.boardType);
            EXPECT_EQ(shownPanel->isItemEnabled(1064), c.boardType != 1);
            dismiss(box);
        });
        CORMUXApp app(device);
        app.InitInstance();
        // The checks above sit inside handlers, so a panel that never opened would skip them
        // silently; this catches it.
        EXPECT_TRUE(modal.done());
    }
}

struct EndCase {
    const char* name;
    std::function<void(ui::Dialog& panel)> act;
};

// No case sets the focus, so the Enter case also relies on button 2 holding it when the panel
// opens.
TEST_F(PanelTest, CancelEndsThePanelAndClosesTheBoardOnce) {
    const EndCase cases[] = {
        {"button 2", [](ui::Dialog& p) { ui::user::click(p, 2); }},
        {"Escape", [](ui::Dialog& p) { ui::user::pressKey(p, ui::user::Key::Escape); }},
        {"close box", [](ui::Dialog& p) { ui::user::closeBox(p); }},
        {"Enter on the focused button 2",
         [](ui::Dialog& p) { ui::user::pressKey(p, ui::user::Key::Enter); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panelState = PanelState{};
        device.calls.clear();
        // A handle unlike the default makes the check on TQ560_CloseDevice(42) prove that the
        // opened handle is the one passed back.
        device.openResult = 42;
        modal.then(tq560::test::selectBoard(0));
        modal.then([&](ui::NativeWindow box) {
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
    // The focus moves to a check box because Enter on button 2 would end the panel.
    panel->setItemFocus(1048);
    ui::user::pressKey(*panel, ui::user::Key::Enter);
    panel->sendCommand(ui::IDOK, ui::BN_CLICKED);
    EXPECT_FALSE(panel->hasEnded());
    EXPECT_TRUE(ui::user::isShown(panel->window()));
    EXPECT_EQ(panel->isButtonChecked(1048), ui::BST_UNCHECKED);
    EXPECT_TRUE(device.calls.empty());
}

// Serves as a queued handler; its closing click on OK lets the command that opened the box return.
void expectAboutBox(ui::NativeWindow box) {
    ui::Dialog* about = expectDialog(box, 100);
    if (!about) return;
    EXPECT_EQ(about->caption(), "TQ560 Test    TQ Lab 2026.12 V1.0");
    EXPECT_EQ(ui::user::labelTexts(*about),
              (std::vector<std::string>{"TQ560 1.0 版", "TQ Lab 2026.12"}));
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

    // The window's own menu shows it last, after a separator.
    const std::vector<std::string> shown = ui::user::systemMenuItems(*panel);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
              (std::vector<std::string>{"-", "关于 ORMUX(&A)..."}));
    modal.then(expectAboutBox);
    ui::user::chooseSystemMenuItem(*panel, 16);
    // Two counts the about box and the one modal shown while the panel was opening.
    EXPECT_EQ(modal.shown(), 2);
}

// Windows keeps the low four bits of a system command for itself, so they are masked before
// comparing: 16, 23 and 31 (0x10, 0x17, 0x1F) all give 0x10, while 32 gives 0x20.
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
