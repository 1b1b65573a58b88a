// What the user did, as the event routing sees it: every click, selection,
// scroll code, system command, answered message box and timer tick passes
// here on its way to the program's handlers, and one observer hears of each
// (the program passes them to its board library, which may record them).
// While a replay plays recorded steps, the window timers' own ticks are held
// back: the replay gives each recorded tick instead.
#pragma once

#include <functional>
#include <string>

namespace ui {

struct UserStep {
    // click, select, scroll, timer, menu, box (recording/FORMAT.md).
    std::string kind;
    // The dialog's template id; the control's id (the timer's, the command's,
    // the box's answer).
    int window = 0;
    int control = 0;
    int a = 0;
    int b = 0;
    // What the user saw on the control.
    std::string text;

    bool operator==(const UserStep&) const = default;
};

using StepObserver = std::function<void(const UserStep&)>;

namespace steps {

// The one observer of the process; an empty one hears nothing. Returns the
// one it replaces.
StepObserver setObserver(StepObserver observer);
void note(const UserStep& step);

// True while a replay gives the timers' ticks.
void holdTimers(bool held);
bool timersHeld();

}  // namespace steps
}  // namespace ui
