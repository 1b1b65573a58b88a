/*
 * Carries Form1's steps both ways: the note functions report what the user did, and Form1Stage
 * plays such steps back into a form. Both sides use the same window, button and timer numbers, so
 * a noted step can be matched again at replay.
 */
#include "form1_steps.h"

#include <utility>
#include <vector>

#include "step_player.h"
#include "steps.h"
#include "user_actions.h"
#include "win_constants.h"

namespace tq560 {
namespace {

constexpr int kButtons = 8;

void note(const char* kind, int control, std::string text) {
    ui::UserStep step;
    step.kind = kind;
    step.window = kForm1Window;
    step.control = control;
    step.text = std::move(text);
    ui::steps::note(step);
}

class Form1Stage final : public ui::StepStage {
public:
    explicit Form1Stage(Form1Window& form) : form_(form) {}

    // Plays the one step at index. It returns true once the action has been issued; otherwise it
    // puts the reason in why and returns false without touching the form.
    bool perform(const std::vector<ui::RecordedStep>& steps, std::size_t index,
                 std::string& why) override {
        const ui::UserStep& step = steps[index].step;
        const std::string described = ui::StepPlayer::describe(step);
        if (step.window != kForm1Window || !ui::user::isShown(form_.formWindow())) {
            why = "no window " + std::to_string(step.window) + " is open for " + described;
            return false;
        }
        if (step.kind == "click") {
            if (step.control < 1 || step.control > kButtons) {
                why = "window 1 has no control " + std::to_string(step.control);
                return false;
            }
            // A failed board open disables all eight buttons, so a recorded click then stops here
            // with a reason.
            if (!form_.isButtonEnabled(step.control)) {
                why = "control " + std::to_string(step.control) + " is disabled";
                return false;
            }
            ui::user::clickWindow(form_.buttonWindow(step.control));
            return true;
        }
        if (step.kind == "timer") {
            // tickTimer1 acts only while the timer runs, so a stopped timer is reported here
            // instead of passing as a played step.
            if (step.control != kTimer1Id || !form_.isTimer1Running()) {
                why = "timer " + std::to_string(step.control) + " is not running";
                return false;
            }
            form_.tickTimer1();
            return true;
        }
        // noteClose stores SC_CLOSE as an int; the cast turns it back for the comparison.
        if (step.kind == "menu" && static_cast<unsigned>(step.control) == ui::SC_CLOSE) {
            ui::user::closeBoxOf(form_.formWindow());
            return true;
        }
        why = "no way to play " + described;
        return false;
    }

private:
    // Held by reference, so the form must outlive the stage.
    Form1Window& form_;
};

}  // namespace

void noteClick(int button, std::string caption) { note("click", button, std::move(caption)); }
void noteTimer1Tick() { note("timer", kTimer1Id, {}); }
void noteClose() { note("menu", static_cast<int>(ui::SC_CLOSE), {}); }

std::unique_ptr<ui::StepStage> form1Stage(Form1Window& form) {
    return std::make_unique<Form1Stage>(form);
}

}  // namespace tq560
