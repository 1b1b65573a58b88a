// Plays a recording's steps back into the program, each at its recorded
// time (shortened by the replay's speed), through the same input a user's
// mouse and keyboard produce (user_actions.h), so that every handler runs as
// it ran for the user. The window timers tick only when a recorded tick
// comes, so the program asks the board for what it asked then, and every
// call is answered from the recording.
//
// The program tells of each step it takes (steps.h); the player compares it
// with the next recorded one. A step the program takes by itself after the
// one played (the end of a scroll, the Cancel that the close box gives) is
// simply taken. Where the program does something else, or a step cannot be
// played, the player says at which step and why and stops driving: the
// timers tick on the clock again and the user has the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "step_stage.h"
#include "steps.h"

namespace ui {

class StepPlayer {
public:
    using Recorded = RecordedStep;
    // Where the player's words go: one line each.
    using Say = std::function<void(const std::string&)>;

    // Installs itself as the step observer; the one before still hears every
    // step. The timers are held from here on. The steps go to `stage` (null:
    // the dialogs, dialogStage()).
    StepPlayer(std::vector<Recorded> steps, Say say, std::unique_ptr<StepStage> stage = nullptr);
    // Says how far it got, if it has not said so already.
    ~StepPlayer();
    StepPlayer(const StepPlayer&) = delete;
    StepPlayer& operator=(const StepPlayer&) = delete;

    // Plays the steps from the event loop that runs next.
    void start();

    std::size_t taken() const { return next_; }
    bool done() const { return finished_; }

    // What a step says in a few words: `click 102 1005 "启动AD"`.
    static std::string describe(const UserStep& step);

private:
    void heard(const UserStep& step);
    void due();
    void leave(const std::string& why);
    void finish();
    std::int64_t elapsedNs() const;
    // due() again in `ms` milliseconds.
    void later(int ms);

    std::vector<Recorded> steps_;
    Say say_;
    std::unique_ptr<StepStage> stage_;
    StepObserver previous_;
    std::chrono::steady_clock::time_point start_;
    // The next step not yet taken by the program.
    std::size_t next_ = 0;
    // A step played and not yet taken, and until when it may take.
    bool inFlight_ = false;
    std::size_t inFlightIndex_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool stopped_ = false;
    bool finished_ = false;
    std::shared_ptr<StepPlayer*> alive_ = std::make_shared<StepPlayer*>(this);
};

}  // namespace ui
