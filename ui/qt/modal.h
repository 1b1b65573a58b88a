// Modal runs of boxes and dialogs. Each run tells an observer, from inside
// its own loop, that the box is up: tests find and close boxes that way
// instead of waiting for them.
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace ui {

using ModalObserver = std::function<void(QWidget& box)>;

// Installs an observer for its lifetime and restores the previous one.
class ScopedModalObserver {
public:
    explicit ScopedModalObserver(ModalObserver observer);
    ~ScopedModalObserver();
    ScopedModalObserver(const ScopedModalObserver&) = delete;
    ScopedModalObserver& operator=(const ScopedModalObserver&) = delete;

private:
    ModalObserver previous_;
};

// Shows `box` application-modal and runs its loop until it is done; the
// observer hears of it once the loop runs. Returns the box's result.
int runModal(QDialog& box);

}  // namespace ui
