/*
 * Links the step observer to the board library: each step the program takes is passed on to the
 * library, and a library that replays has its steps read out in full and handed to a player.
 * Without step support no observer is installed and player() stays null.
 */
#include "steps_session.h"

#include <utility>
#include <vector>

namespace ui {

UserStep userStep(const tq560::BoardStep& step) {
    return {step.kind, step.window, step.control, step.a, step.b, step.text};
}

tq560::BoardStep boardStep(const UserStep& step) {
    tq560::BoardStep board;
    board.kind = step.kind;
    board.window = step.window;
    board.control = step.control;
    board.a = step.a;
    board.b = step.b;
    board.text = step.text;
    return board;
}

StepsSession::StepsSession(const tq560::DeviceLibrary& library, std::unique_ptr<StepStage> stage)
    : StepsSession(tq560::BoardSteps(library), std::move(stage)) {}

StepsSession::StepsSession(tq560::BoardSteps steps, std::unique_ptr<StepStage> stage)
    : steps_(steps) {
    if (!steps_) return;
    observing_ = true;
    previous_ = steps::setObserver([this](const UserStep& step) {
        if (previous_) previous_(step);
        steps_.took(boardStep(step));
    });
    if (!steps_.replaying()) return;
    std::vector<StepPlayer::Recorded> recorded;
    while (const auto next = steps_.next())
        recorded.push_back({userStep(*next), next->sinceStartNs});
    player_ = std::make_unique<StepPlayer>(
        std::move(recorded), [steps = steps_](const std::string& line) { steps.ended(line); },
        std::move(stage));
    player_->start();
}

StepsSession::~StepsSession() {
    // The player goes first, since its destructor puts this session's observer back. In the other
    // order that observer would stay installed and point to a dead session.
    player_.reset();
    if (observing_) steps::setObserver(std::move(previous_));
}

}  // namespace ui
