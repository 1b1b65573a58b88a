#include "user_actions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "combo_box.h"
#include "dialog.h"
#include "qt_dialog.h"
#include "scroll_bar.h"

namespace ui::user {
namespace {

QStyleOptionSlider sliderOption(const ScrollBar& bar) {
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = false;
    return opt;
}

QRect subControl(const ScrollBar& bar, QStyle::SubControl which) {
    const QStyleOptionSlider opt = sliderOption(bar);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, which, &bar);
}

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

void click(Dialog& dialog, int id) {
    QWidget* widget = dialog.item(id);
    if (!widget) return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void chooseComboEntry(Dialog& dialog, int id, int pos) {
    ComboBox* combo = comboBox(dialog, id);
    if (!combo || !combo->isEnabled() || pos < 0 || pos >= combo->count()) return;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(pos, combo->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}

void pressKey(Dialog& dialog, int key, int modifiers) {
    QWidget* window = dialog.window();
    if (!window) return;
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
}

void pressKeyOn(Dialog& dialog, int id, int key) {
    QWidget* widget = dialog.item(id);
    if (!widget || !widget->isEnabled()) return;
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
}

void clickScrollArrow(Dialog& dialog, int id, bool right) {
    ScrollBar* bar = scrollBar(dialog, id);
    if (!bar || !bar->isEnabled()) return;
    const QRect arrow =
        subControl(*bar, right ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    sendMouse(*bar, QEvent::MouseButtonPress, arrow.center(), Qt::LeftButton);
    sendMouse(*bar, QEvent::MouseButtonRelease, arrow.center(), Qt::NoButton);
}

void dragScrollThumb(Dialog& dialog, int id, const int* positions, int count) {
    ScrollBar* bar = scrollBar(dialog, id);
    if (!bar || !bar->isEnabled()) return;
    const QRect thumb = subControl(*bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = subControl(*bar, QStyle::SC_ScrollBarGroove);
    const int span = groove.width() - thumb.width();
    QPoint at = thumb.center();
    const QPoint grab = at - thumb.topLeft();
    sendMouse(*bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < count; ++i) {
        const int offset =
            QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), positions[i], span);
        at = QPoint(groove.x() + offset + grab.x(), at.y());
        sendMouse(*bar, QEvent::MouseMove, at, Qt::LeftButton);
    }
    sendMouse(*bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void closeBox(Dialog& dialog) {
    if (QWidget* window = dialog.window()) window->close();
}

}  // namespace ui::user
