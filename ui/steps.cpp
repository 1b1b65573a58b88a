#include "steps.h"

#include <utility>

namespace ui::steps {
namespace {

// The user-interface thread's alone, as every event it hears of.
StepObserver& observer() {
    static StepObserver instance;
    return instance;
}

bool held = false;

}  // namespace

StepObserver setObserver(StepObserver replacement) {
    return std::exchange(observer(), std::move(replacement));
}

void note(const UserStep& step) {
    if (observer()) observer()(step);
}

void holdTimers(bool hold) { held = hold; }
bool timersHeld() { return held; }

}  // namespace ui::steps
