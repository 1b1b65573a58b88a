// Form1's steps: what the form tells of its user (each button click, each
// tick of Timer1, the close) through the dialog layer's one observer
// (steps.h), and the stage that plays a recording's steps back into it
// through the user's own input (user_actions.h).
#pragma once

#include <memory>
#include <string>

#include "form1_window.h"
#include "step_stage.h"

namespace tq560 {

// Form1 in a step: window 1, its buttons by number (Button1 is 1), Timer1 as
// timer 1.
inline constexpr int kForm1Window = 1;
inline constexpr int kTimer1Id = 1;

void noteClick(int button, std::string caption);
void noteTimer1Tick();
// The user closed the form.
void noteClose();

std::unique_ptr<ui::StepStage> form1Stage(Form1Window& form);

}  // namespace tq560
