/*
 * Answers modal boxes from a queue of steps while the code that raised them is still waiting, and
 * opens the panel for a test that way. The observer hands each box to the next step; a box without
 * one fails the test and is closed.
 */
#include "panel_fixture.h"

#include "user_actions.h"

namespace tq560::test {
namespace {

std::string titleOf(ui::NativeWindow box) {
    if (const auto message = ui::user::readMessageBox(box)) return message->title;
    const ui::Dialog* dialog = ui::Dialog::fromWindow(box);
    return dialog ? dialog->caption() : std::string("?");
}

}  // namespace

ModalScript::ModalScript()
    : observer_([this](ui::NativeWindow box) {
          ++shown_;
          if (steps_.empty()) {
              ADD_FAILURE() << "unexpected box \"" << titleOf(box) << "\"";
              dismiss(box);
              return;
          }
          // Taken off the queue before it runs, so a box raised within the step meets the next
          // step.
          Step step = std::move(steps_.front());
          steps_.pop_front();
          step(box);
      }) {}

ui::Dialog* expectDialog(ui::NativeWindow box, int templateId) {
    ui::Dialog* dialog = ui::Dialog::fromWindow(box);
    if (dialog && dialog->templateId() == templateId) return dialog;
    ADD_FAILURE() << "expected dialog " << templateId << ", got \"" << titleOf(box) << "\"";
    dismiss(box);
    return nullptr;
}

void dismiss(ui::NativeWindow box) {
    if (ui::user::readMessageBox(box)) {
        ui::user::answerMessageBox(box);
    } else if (ui::Dialog* dialog = ui::Dialog::fromWindow(box)) {
        dialog->endDialog(ui::IDCANCEL);
    }
}

ModalScript::Step selectBoard(int boardType) {
    return [boardType](ui::NativeWindow box) {
        ui::Dialog* sel = expectDialog(box, 132);
        if (!sel) return;
        // Type 0 is the entry already selected.
        if (boardType == 1) ui::user::chooseComboEntry(*sel, 1080, 1);
        ui::user::click(*sel, ui::IDOK);
    };
}

void PanelTest::openPanel(int boardType, tq560::MonotonicClock clock) {
    // Must be queued first, because the selection box appears inside create().
    modal.then(selectBoard(boardType));
    panel = std::make_unique<CORMUXDlg>(device, std::move(clock));
    ASSERT_TRUE(panel->create());
    ASSERT_TRUE(modal.done());
}

}  // namespace tq560::test
