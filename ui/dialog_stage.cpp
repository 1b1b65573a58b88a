#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog.h"
#include "modal_observer.h"
#include "step_player.h"
#include "step_stage.h"
#include "user_actions.h"
#include "win_constants.h"

namespace ui {
namespace {

// The newest shown dialog of template `window`.
Dialog* shownDialog(int window) {
    const auto& live = Dialog::live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        Dialog* dialog = *it;
        if (dialog->templateId() == window && dialog->window() && user::isShown(dialog->window())) {
            return dialog;
        }
    }
    return nullptr;
}

class DialogStage final : public StepStage {
public:
    DialogStage()
        : modal_([this](NativeWindow box) {
              if (user::readMessageBox(box)) boxes_.push_back(box);
          }) {}

    bool perform(const std::vector<RecordedStep>& steps, std::size_t index,
                 std::string& why) override;

private:
    // The message boxes shown, the newest last.
    std::vector<NativeWindow> boxes_;
    ScopedModalObserver modal_;
};

bool DialogStage::perform(const std::vector<RecordedStep>& steps, std::size_t index,
                          std::string& why) {
    const UserStep& step = steps[index].step;
    if (step.kind == "box") {
        while (!boxes_.empty() && !user::isShown(boxes_.back())) boxes_.pop_back();
        if (boxes_.empty()) {
            why = "no message box is open to answer";
            return false;
        }
        const auto view = user::readMessageBox(boxes_.back());
        if (!view || view->text != step.text) {
            why = "the message box says \"" + (view ? view->text : std::string()) +
                  "\", the recording's said \"" + step.text + "\"";
            return false;
        }
        user::answerMessageBox(boxes_.back());
        return true;
    }
    Dialog* dialog = shownDialog(step.window);
    if (!dialog) {
        why = "no window " + std::to_string(step.window) + " is open for " +
              StepPlayer::describe(step);
        return false;
    }
    const bool isControl = dialog->dialogTemplate().find(step.control) != nullptr;
    const auto usable = [&] {
        if (!isControl) {
            why = "window " + std::to_string(step.window) + " has no control " +
                  std::to_string(step.control);
            return false;
        }
        if (!dialog->isItemEnabled(step.control)) {
            why = "control " + std::to_string(step.control) + " is disabled";
            return false;
        }
        return true;
    };
    if (step.kind == "click") {
        // Enter and Escape give OK and Cancel where no button is theirs.
        if (!isControl && step.control == IDOK) {
            user::pressKey(*dialog, user::Key::Enter);
        } else if (!isControl && step.control == IDCANCEL) {
            user::pressKey(*dialog, user::Key::Escape);
        } else {
            if (!usable()) return false;
            user::click(*dialog, step.control);
        }
        return true;
    }
    if (step.kind == "select") {
        if (!usable()) return false;
        user::chooseComboEntry(*dialog, step.control, step.a);
        return true;
    }
    if (step.kind == "timer") {
        if (!dialog->isTimerRunning(step.control)) {
            why = "timer " + std::to_string(step.control) + " is not running";
            return false;
        }
        dialog->tick(step.control);
        return true;
    }
    if (step.kind == "menu") {
        if (static_cast<unsigned>(step.control) == SC_CLOSE) {
            user::closeBox(*dialog);
        } else {
            user::chooseSystemMenuItem(*dialog, static_cast<unsigned>(step.control));
        }
        return true;
    }
    if (step.kind == "scroll") {
        if (!usable()) return false;
        switch (step.a) {
            case SB_LINELEFT:
            case SB_LINERIGHT:
                user::clickScrollArrow(*dialog, step.control, step.a == SB_LINERIGHT);
                return true;
            case SB_PAGELEFT:
            case SB_PAGERIGHT:
                user::pressKeyOn(*dialog, step.control,
                                 step.a == SB_PAGELEFT ? user::Key::PageUp : user::Key::PageDown);
                return true;
            case SB_LEFT:
            case SB_RIGHT:
                user::pressKeyOn(*dialog, step.control,
                                 step.a == SB_LEFT ? user::Key::Home : user::Key::End);
                return true;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                // One drag through every position the thumb was tracked to.
                std::vector<int> positions;
                for (std::size_t i = index; i < steps.size(); ++i) {
                    const UserStep& s = steps[i].step;
                    if (s.kind != "scroll" || s.window != step.window ||
                        s.control != step.control || s.a != SB_THUMBTRACK) {
                        break;
                    }
                    positions.push_back(s.b);
                }
                if (positions.empty()) positions.push_back(step.b);
                // Where the bar tracks at the press already, the press gives
                // the first position.
                if (user::scrollBarReports().trackOnThumbPress && positions.size() > 1 &&
                    positions.front() == user::thumbPosition(*dialog, step.control)) {
                    positions.erase(positions.begin());
                }
                user::dragScrollThumb(*dialog, step.control, positions);
                return true;
            }
            default:
                why = "scroll code " + std::to_string(step.a) +
                      " comes only after another, which the program did not give";
                return false;
        }
    }
    why = "no way to play " + StepPlayer::describe(step);
    return false;
}

}  // namespace

std::unique_ptr<StepStage> dialogStage() { return std::make_unique<DialogStage>(); }

}  // namespace ui
