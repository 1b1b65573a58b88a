#include "modal_observer.h"

#include <utility>

namespace ui {
namespace {

ModalObserver& observer() {
    static ModalObserver current;
    return current;
}

}  // namespace

ScopedModalObserver::ScopedModalObserver(ModalObserver next)
    : previous_(std::exchange(observer(), std::move(next))) {}

ScopedModalObserver::~ScopedModalObserver() { observer() = std::move(previous_); }

bool hasModalObserver() { return static_cast<bool>(observer()); }

void notifyModalShown(NativeWindow box) {
    // A copy: the observer may run further boxes, and replace itself.
    const ModalObserver current = observer();
    if (current) current(box);
}

}  // namespace ui
