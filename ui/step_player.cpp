/*
 * Two callbacks share the work: due(), on a chain of short timers, gives a step to the stage when
 * its time has come, and heard(), called by the step observer, moves next_ on when the program
 * reports the step expected. Only heard() advances next_, so a step counts as played once the
 * program has taken it, not when it was given.
 */
#include "step_player.h"

#include <algorithm>
#include <utility>

#include "step_clock.h"

namespace ui {
namespace {

// How long a step played may take to reach the program before the player
// gives up on it; generous, for Wine under load.
constexpr std::chrono::seconds kTakeWithin{20};
// The player looks at the clock at least this often, in milliseconds.
constexpr int kLookEveryMs = 20;

// Each field counts, the text included, so a click on a button with a changed caption is a
// departure.
bool sameStep(const UserStep& a, const UserStep& b) { return a == b; }

}  // namespace

// A click in window 102 on control 1005 with a and b zero and the text OK gives: click 102 1005 0
// 0 "OK".
std::string StepPlayer::describe(const UserStep& step) {
    std::string text = step.kind + " " + std::to_string(step.window) + " " +
                       std::to_string(step.control) + " " + std::to_string(step.a) + " " +
                       std::to_string(step.b);
    if (!step.text.empty()) text += " \"" + step.text + "\"";
    return text;
}

StepPlayer::StepPlayer(std::vector<Recorded> steps, Say say, std::unique_ptr<StepStage> stage)
    : steps_(std::move(steps)),
      say_(std::move(say)),
      stage_(stage ? std::move(stage) : dialogStage()),
      start_(std::chrono::steady_clock::now()) {
    previous_ = steps::setObserver([this](const UserStep& step) {
        if (previous_) previous_(step);
        heard(step);
    });
    steps::holdTimers(true);
}

StepPlayer::~StepPlayer() {
    if (!stopped_ && !finished_) {
        say_("the program ended at step " + std::to_string(next_ + 1) + " of " +
             std::to_string(steps_.size()) + ": " + std::to_string(next_) + " steps played");
    }
    stage_.reset();
    steps::holdTimers(false);
    // The observer holds a pointer to this player, so it must go before the members do.
    steps::setObserver(std::move(previous_));
}

void StepPlayer::start() {
    start_ = std::chrono::steady_clock::now();
    // due() reads steps_[next_] unchecked, so an empty list must not reach it.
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
    // With step 4 in flight, its report makes next_ 5 and frees the way for the next one.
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
        // Rounded up so as not to wake early: 3400000 ns waits 4 ms, while half a second is cut to
        // 20 ms and looked at again.
        const auto ms = static_cast<int>(std::min<std::int64_t>(wait / 1000000 + 1, kLookEveryMs));
        later(ms);
        return;
    }
    // Set before perform(), because heard() can run inside it and must find the step in flight.
    inFlight_ = true;
    inFlightIndex_ = next_;
    deadline_ = now + kTakeWithin;
    // Called again from any modal loop the step opens.
    later(kLookEveryMs);
    std::string why;
    if (!stage_->perform(steps_, next_, why)) leave(why);
}

// With next_ at 4 of 10, this names step 5 and counts 4 played.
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
