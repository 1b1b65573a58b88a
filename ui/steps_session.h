// A program's steps and its board library, for the program's life: when the
// library takes steps (the recording library), every step goes to it; when
// it replays a recording's steps (the simulated board), they are played
// into the program. A library without the steps export changes nothing.
#pragma once

#include <memory>

#include "board_steps.h"
#include "step_player.h"
#include "steps.h"

namespace ui {

class StepsSession {
public:
    // A replay's steps go to `stage` (null: the dialogs, dialogStage()).
    explicit StepsSession(const tq560::DeviceLibrary& library,
                          std::unique_ptr<StepStage> stage = nullptr);
    explicit StepsSession(tq560::BoardSteps steps, std::unique_ptr<StepStage> stage = nullptr);
    ~StepsSession();
    StepsSession(const StepsSession&) = delete;
    StepsSession& operator=(const StepsSession&) = delete;

    const StepPlayer* player() const { return player_.get(); }

private:
    tq560::BoardSteps steps_;
    StepObserver previous_;
    bool observing_ = false;
    std::unique_ptr<StepPlayer> player_;
};

// The library's step as the dialog layer's, and back.
UserStep userStep(const tq560::BoardStep& step);
tq560::BoardStep boardStep(const UserStep& step);

}  // namespace ui
