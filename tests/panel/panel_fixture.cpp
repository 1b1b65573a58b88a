#include "panel_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "user_actions.h"

namespace paneltest {

ModalScript::ModalScript()
    : observer_([this](QWidget& box) {
          ++shown_;
          if (steps_.empty()) {
              ADD_FAILURE() << "unexpected box \"" << box.windowTitle().toStdString() << "\"";
              dismiss(box);
              return;
          }
          Step step = std::move(steps_.front());
          steps_.pop_front();
          step(box);
      }) {}

ui::Dialog* expectDialog(QWidget& box, int templateId) {
    ui::Dialog* dialog = ui::Dialog::fromWindow(box);
    if (dialog && dialog->templateId() == templateId) return dialog;
    ADD_FAILURE() << "expected dialog " << templateId << ", got \""
                  << box.windowTitle().toStdString() << "\"";
    dismiss(box);
    return nullptr;
}

void dismiss(QWidget& box) {
    if (auto* message = dynamic_cast<QMessageBox*>(&box)) {
        message->buttons().front()->click();
    } else if (ui::Dialog* dialog = ui::Dialog::fromWindow(box)) {
        dialog->endDialog(ui::IDCANCEL);
    }
}

ModalScript::Step selectBoard(int boardType) {
    return [boardType](QWidget& box) {
        ui::Dialog* sel = expectDialog(box, 132);
        if (!sel) return;
        if (boardType == 1) ui::user::chooseComboEntry(*sel, 1080, 1);
        ui::user::click(*sel, ui::IDOK);
    };
}

void PanelTest::openPanel(int boardType, tq560::MonotonicClock clock) {
    modal.then(selectBoard(boardType));
    panel = std::make_unique<CORMUXDlg>(device, std::move(clock));
    ASSERT_TRUE(panel->create());
    ASSERT_TRUE(modal.done());
}

}  // namespace paneltest
