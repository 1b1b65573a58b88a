// The user's steps as the event routing tells them: each click, check box,
// radio button, combo box choice, scroll code, system command, timer tick
// and answered message box, with the window's and the control's ids and the
// text the user saw, before its handler runs.
#include "steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_box.h"
#include "modal_observer.h"
#include "recording_dialog.h"
#include "user_actions.h"
#include "win_constants.h"

namespace {

using tq560::test::RecordingDialog;
using Steps = std::vector<std::string>;

class StepsHeard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        previous_ = ui::steps::setObserver([this](const ui::UserStep& step) {
            heard.push_back(step.kind + " " + std::to_string(step.window) + " " +
                            std::to_string(step.control) + " " + std::to_string(step.a) + " " +
                            std::to_string(step.b) + " \"" + step.text + "\"");
            // Before the handler: it has not logged the step yet.
            handlerLogAtStep.push_back(dlg.log.size());
        });
        dlg.log.clear();
    }
    void TearDown() override { ui::steps::setObserver(std::move(previous_)); }

    RecordingDialog dlg;
    Steps heard;
    std::vector<std::size_t> handlerLogAtStep;

private:
    ui::StepObserver previous_;
};

TEST_F(StepsHeard, EachInputOnItsWayToTheHandlers) {
    const int window = dlg.templateId();
    const std::string w = " " + std::to_string(window) + " ";
    ui::user::click(dlg, 10);
    ui::user::click(dlg, 11);
    ui::user::click(dlg, 11);
    ui::user::click(dlg, 21);
    ui::user::chooseComboEntry(dlg, 30, 2);
    ui::user::clickScrollArrow(dlg, 50, true);
    dlg.tick(7);
    dlg.setItemText(70, "changed by the program");  // no step: the program's own
    dlg.comboSetCurSel(30, 1);                      // nor this
    EXPECT_EQ(heard, (Steps{
                         "click" + w + "10 0 0 \"Go\"",
                         "click" + w + "11 1 0 \"Check1\"",
                         "click" + w + "11 0 0 \"Check1\"",
                         "click" + w + "21 1 0 \"B\"",
                         "select" + w + "30 2 0 \"two\"",
                         "scroll" + w + "50 1 0 \"\"",
                         "scroll" + w + "50 8 0 \"\"",
                         "timer" + w + "7 0 0 \"\"",
                     }));
    // Each was heard before its handler logged it.
    ASSERT_EQ(handlerLogAtStep.size(), 8u);
    EXPECT_EQ(handlerLogAtStep[0], 0u);
    EXPECT_EQ(handlerLogAtStep[1], 1u);
}

TEST_F(StepsHeard, TheCloseBoxAndAnAnsweredBox) {
    const std::string w = " " + std::to_string(dlg.templateId()) + " ";
    ui::ScopedModalObserver answer([](ui::NativeWindow box) {
        if (ui::user::readMessageBox(box)) ui::user::answerMessageBox(box);
    });
    ui::messageBox("计数器溢出！");
    ui::user::closeBox(dlg);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "box 0 1 0 0 \"计数器溢出！\"");
    EXPECT_EQ(heard[1], "menu" + w + std::to_string(ui::SC_CLOSE) + " 0 0 \"\"");
    // The close box's Cancel, which the system command gives.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].substr(0, heard[2].find(" \"")), "click" + w + "2 0 0");
}

}  // namespace
