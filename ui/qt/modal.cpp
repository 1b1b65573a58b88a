#include "modal.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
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

int runModal(QDialog& box) {
    QPointer<QDialog> guard(&box);
    QMetaObject::invokeMethod(
        &box,
        [guard] {
            // A copy: the observer may run further boxes, and replace itself.
            const ModalObserver current = observer();
            if (guard && guard->isVisible() && current) current(*guard);
        },
        Qt::QueuedConnection);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

}  // namespace ui
