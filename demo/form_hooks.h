// What the form takes from its surroundings besides the board: the beep and
// the clock, so that a test can count the one and drive the other.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "board_steps.h"
#include "monotonic_clock.h"

namespace tq560 {

struct FormHooks {
    using Clock = std::chrono::steady_clock;

    // Empty: the platform's default beep.
    std::function<void()> beep;
    // Empty: the steady clock. Only the frequency measurement's time limit
    // reads it.
    MonotonicClock now;
    // The board library's steps (board_steps.h): each button click the form
    // passes on, and each tick of Timer1; none where the library takes none.
    BoardSteps steps;
};

// Form1 in a step: window 1, its buttons by number (Button1 is 1), Timer1 as
// timer 1.
inline constexpr int kForm1Window = 1;

inline void noteClick(const BoardSteps& steps, int button, std::string caption) {
    if (!steps) return;
    BoardStep step;
    step.kind = "click";
    step.window = kForm1Window;
    step.control = button;
    step.text = std::move(caption);
    steps.took(step);
}

inline void noteTimer1Tick(const BoardSteps& steps) {
    if (!steps) return;
    BoardStep step;
    step.kind = "timer";
    step.window = kForm1Window;
    step.control = 1;
    steps.took(step);
}

}  // namespace tq560
