// Modal runs of boxes and dialogs tell an observer, from inside their own
// loop, that the box is up: tests and tools find and close boxes that way
// instead of waiting for them.
#pragma once

#include <functional>

#include "native.h"

namespace ui {

using ModalObserver = std::function<void(NativeWindow box)>;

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

// For the back ends: whether anyone listens, and telling them that `box`
// is up and its loop runs.
bool hasModalObserver();
void notifyModalShown(NativeWindow box);

}  // namespace ui
