#include "step_player.h"

#include <algorithm>
#include <utility>

#include "dialog.h"
#include "modal_observer.h"
#include "step_clock.h"
#include "user_actions.h"
#include "win_constants.h"

namespace ui {
namespace {

// How long a step played may take to reach the program before the player
// gives up on it; generous, for Wine under load.
constexpr std::chrono::seconds kTakeWithin{20};
// The player looks at the clock at least this often, in milliseconds.
constexpr int kLookEveryMs = 20;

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

bool sameStep(const UserStep& a, const UserStep& b) { return a == b; }

}  // namespace

struct StepPlayer::Observer {
    explicit Observer(StepPlayer& player)
        : scoped([&player](NativeWindow box) {
              if (user::readMessageBox(box)) player.boxes_.push_back(box);
          }) {}
    ScopedModalObserver scoped;
};

std::string StepPlayer::describe(const UserStep& step) {
    std::string text = step.kind + " " + std::to_string(step.window) + " " +
                       std::to_string(step.control) + " " + std::to_string(step.a) + " " +
                       std::to_string(step.b);
    if (!step.text.empty()) text += " \"" + step.text + "\"";
    return text;
}

StepPlayer::StepPlayer(std::vector<Recorded> steps, Say say)
    : steps_(std::move(steps)), say_(std::move(say)), start_(std::chrono::steady_clock::now()) {
    previous_ = steps::setObserver([this](const UserStep& step) {
        if (previous_) previous_(step);
        heard(step);
    });
    steps::holdTimers(true);
    modal_ = std::make_unique<Observer>(*this);
}

StepPlayer::~StepPlayer() {
    if (!stopped_ && !finished_) {
        say_("the program ended at step " + std::to_string(next_ + 1) + " of " +
             std::to_string(steps_.size()) + ": " + std::to_string(next_) + " steps played");
    }
    modal_.reset();
    steps::holdTimers(false);
    steps::setObserver(std::move(previous_));
}

void StepPlayer::start() {
    start_ = std::chrono::steady_clock::now();
    if (steps_.empty()) {
        finish();
        return;
    }
    later(0);
}

void StepPlayer::later(int ms) {
    // A player gone by then plays nothing.
    callLater(ms, [alive = std::weak_ptr<StepPlayer*>(alive_)] {
        if (const auto player = alive.lock()) (*player)->due();
    });
}

std::int64_t StepPlayer::elapsedNs() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start_)
        .count();
}

void StepPlayer::heard(const UserStep& step) {
    if (stopped_) return;
    if (next_ >= steps_.size()) {
        if (finished_) return;  // what the program does after the last step is its own
        return;
    }
    const UserStep& expected = steps_[next_].step;
    if (!sameStep(step, expected)) {
        leave("the recording has " + describe(expected) + ", the program did " + describe(step));
        return;
    }
    ++next_;
    if (inFlight_ && inFlightIndex_ < next_) inFlight_ = false;
    if (next_ == steps_.size()) finish();
}

void StepPlayer::due() {
    if (stopped_ || finished_) return;
    const auto now = std::chrono::steady_clock::now();
    if (inFlight_) {
        if (now > deadline_) {
            leave("the program did not take " + describe(steps_[inFlightIndex_].step));
            return;
        }
        later(kLookEveryMs);
        return;
    }
    const std::int64_t wait = steps_[next_].atNs - elapsedNs();
    if (wait > 0) {
        const auto ms = static_cast<int>(std::min<std::int64_t>(wait / 1000000 + 1, kLookEveryMs));
        later(ms);
        return;
    }
    inFlight_ = true;
    inFlightIndex_ = next_;
    deadline_ = now + kTakeWithin;
    // Called again from any modal loop the step opens.
    later(kLookEveryMs);
    std::string why;
    if (!perform(next_, why)) leave(why);
}

bool StepPlayer::perform(std::size_t index, std::string& why) {
    const UserStep& step = steps_[index].step;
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
        why = "no window " + std::to_string(step.window) + " is open for " + describe(step);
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
                for (std::size_t i = index; i < steps_.size(); ++i) {
                    const UserStep& s = steps_[i].step;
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
    why = "no way to play " + describe(step);
    return false;
}

void StepPlayer::leave(const std::string& why) {
    if (stopped_) return;
    stopped_ = true;
    steps::holdTimers(false);
    say_("left the recording at step " + std::to_string(next_ + 1) + " of " +
         std::to_string(steps_.size()) + ": " + why + "; stopped driving after " +
         std::to_string(next_) + " steps played");
}

void StepPlayer::finish() {
    if (finished_) return;
    finished_ = true;
    say_(std::to_string(steps_.size()) + " of " + std::to_string(steps_.size()) + " steps played");
}

}  // namespace ui
