#include "step_clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace ui {

// A new single-shot timer each time: Qt never delivers a timer again while
// its own tick is still running, as it is when the work opens a modal box.
void callLater(int delayMs, std::function<void()> work) {
    QTimer::singleShot(std::max(delayMs, 0), QCoreApplication::instance(), std::move(work));
}

}  // namespace ui
