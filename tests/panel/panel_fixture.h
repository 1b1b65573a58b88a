// The panel against the fake board: modal boxes are answered by a script
// of steps, in the order they appear, and any box the script does not expect
// fails the test and is closed, so no test can hang on a box.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ORMUXDlg.h"
#include "fake_device.h"
#include "modal_observer.h"
#include "panel_state.h"

namespace tq560::test {

class ModalScript {
public:
    using Step = std::function<void(ui::NativeWindow box)>;

    ModalScript();
    void then(Step step) { steps_.push_back(std::move(step)); }
    int shown() const { return shown_; }
    bool done() const { return steps_.empty(); }

private:
    std::deque<Step> steps_;
    int shown_ = 0;
    ui::ScopedModalObserver observer_;
};

// The box as the dialog with template `templateId`; null (and the test
// failed, the box closed) when it is anything else.
ui::Dialog* expectDialog(ui::NativeWindow box, int templateId);
// Closes a box as its user would: a message box by OK, a dialog by Cancel.
void dismiss(ui::NativeWindow box);
// Answers the board selection: "TQ560L" chosen for board type 1, the entry
// left alone for 0; then "OK".
ModalScript::Step selectBoard(int boardType);

class PanelTest : public ::testing::Test {
protected:
    PanelTest() { panelState = PanelState{}; }

    // Creates the panel (board selection answered) and shows it; `clock` is
    // the panel's time source for its waits.
    void openPanel(int boardType = 0, tq560::MonotonicClock clock = tq560::systemMonotonicClock());

    tq560::test::FakeDevice device;
    ModalScript modal;
    std::unique_ptr<CORMUXDlg> panel;
};

}  // namespace tq560::test
