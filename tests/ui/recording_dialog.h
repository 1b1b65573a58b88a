// A small dialog with one control of every kind, recording each message it
// gets as a line of text, so a test states the exact sequence it expects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "command_map.h"
#include "dialog.h"

namespace tq560::test {

// Provides the template and the dialog class that the control, timer, scroll and life tests share.
// Each overridden handler adds one line to a public log, and most then go on to the base class or
// to a callback set by the test. The flags that steer creation and initialisation have to be set
// before the window is created, since the handlers read them at that time. The template is a
// function-local static in an inline function, so every test file gets the same object.
inline const ui::DialogTemplate& recordingTemplate() {
    using K = ui::ControlKind;
    namespace cs = ui::cs;
    namespace ws = ui::ws;
    static const ui::DialogTemplate t{
        7,
        200,
        120,
        "宋体",
        10,
        "Recording",
        ws::kTitleBar | ws::kSystemMenu | ws::kMinimizeBox | ws::kModalFrame,
        {
            {10, K::PushButton, "Go", 140, 5, 50, 14, cs::kTabStop},
            {ui::kNoId, K::GroupBox, "Group", 5, 2, 125, 60, 0},
            {11, K::CheckBox, "Check1", 10, 12, 9, 9, cs::kTabStop},
            {20, K::RadioButton, "A", 10, 25, 40, 10, cs::kGroup},
            {21, K::RadioButton, "B", 10, 37, 40, 10, 0},
            {22, K::RadioButton, "C", 60, 25, 40, 10, cs::kGroup},
            {23, K::RadioButton, "D", 60, 37, 40, 10, 0},
            {30, K::ComboBox, "", 140, 25, 50, 60, cs::kTabStop, {"zero", "one", "two"}},
            {40, K::ListView, "List1", 5, 66, 90, 50, cs::kTabStop | cs::kBorder},
            {50, K::HScrollBar, "", 100, 66, 90, 8, 0},
            {60, K::ColourPatch, "", 100, 80, 8, 10, 0},
            {70, K::EditBox, "", 120, 80, 40, 12, cs::kTabStop | cs::kReadOnly | cs::kCentre},
            {ui::kNoId, K::StaticText, "Label", 100, 96, 40, 8, 0},
        }};
    return t;
}

// Tests read and clear the log directly. The line formats are part of the tests' expectations, so
// a changed word or space here breaks comparisons in several files.
class RecordingDialog : public ui::Dialog {
public:
    explicit RecordingDialog(const ui::DialogTemplate& t = recordingTemplate()) : ui::Dialog(t) {}
    // The window is destroyed here, while this class's part of the object still exists. In the
    // base destructor, OnDestroy would no longer reach the override below, and the log would
    // already be gone.
    ~RecordingDialog() override { destroyWindow(); }

    std::vector<std::string> log;
    // 0 lets creation proceed through the base class; any other value is returned as the failure.
    int createResult = 0;
    // Returned from OnInitDialog, where true asks the dialog to place the first focus itself.
    bool initResult = true;
    bool endDuringInit = false;
    // What the scroll handler does with the bar's position; nothing by default.
    std::function<void(RecordingDialog&, int code, int pos)> onScroll;
    // Called after the tick has been logged, and may stop the timer it is called for.
    std::function<void(int id)> onTimer;

protected:
    int OnCreate() override {
        log.push_back("create");
        return createResult == 0 ? ui::Dialog::OnCreate() : createResult;
    }
    bool OnInitDialog() override {
        ui::Dialog::OnInitDialog();
        log.push_back("init");
        // "init" is already logged at this point, so a run ended here still shows that
        // initialisation took place.
        if (endDuringInit) endDialog(5);
        return initResult;
    }
    void OnOK() override {
        // Logged before the base class acts, so this line comes ahead of anything that ending the
        // dialog sends.
        log.push_back("ok");
        ui::Dialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("cancel");
        ui::Dialog::OnCancel();
    }
    void OnDestroy() override { log.push_back("destroy"); }
    bool OnCommand(int id, int code) override {
        // Each button's id is passed on as an argument so that one handler can serve them all.
        // Radio button 23 has no entry, so clicking it adds no line.
        static constexpr ui::CommandEntry<RecordingDialog> kMap[] = {
            ui::onClicked(10, &RecordingDialog::OnGo),
            ui::onClicked(11, &RecordingDialog::OnButton, 11),
            ui::onClicked(20, &RecordingDialog::OnButton, 20),
            ui::onClicked(21, &RecordingDialog::OnButton, 21),
            ui::onClicked(22, &RecordingDialog::OnButton, 22),
            ui::onSelChange(30, &RecordingDialog::OnSelChange),
        };
        return ui::routeCommand<RecordingDialog>(kMap, *this, id, code);
    }
    void OnSysCommand(unsigned id, long lParam) override {
        // The base class may turn the command into further messages, as closing does with cancel.
        // Logging first keeps the lines in the order of cause and effect.
        log.push_back("syscommand " + std::to_string(id));
        ui::Dialog::OnSysCommand(id, lParam);
    }
    void OnTimer(int id) override {
        log.push_back("timer " + std::to_string(id));
        if (onTimer) onTimer(id);
    }
    void OnHScroll(int code, int pos, int id) override {
        log.push_back("hscroll " + std::to_string(id) + " " + std::to_string(code) + " " +
                      std::to_string(pos));
        // The dialog passes itself along, so a plain function can serve as the callback and set
        // the bar's position.
        if (onScroll) onScroll(*this, code, pos);
    }

private:
    void OnGo() { log.push_back("go"); }
    // The state is read in the handler: an automatic button has changed first.
    void OnButton(int id) {
        log.push_back("clicked " + std::to_string(id) + " checked " +
                      std::to_string(isButtonChecked(id)));
    }
    void OnSelChange() { log.push_back("selchange " + std::to_string(comboGetCurSel(30))); }
};

}  // namespace tq560::test
