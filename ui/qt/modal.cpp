/*
 * Runs a dialog through exec(), with the observer's notification queued beforehand.
 */
#include "modal.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>

namespace ui {

int runModal(QDialog& box) {
    // Becomes null if the box is destroyed before the queued call.
    QPointer<QDialog> guard(&box);
    QMetaObject::invokeMethod(
        &box,
        [guard] {
            if (guard && guard->isVisible()) notifyModalShown(guard.data());
        },
        Qt::QueuedConnection);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

}  // namespace ui
