#include "scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

#include "win_constants.h"

namespace ui {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // No page size: the thumb has its smallest length, as an unpaged bar.
    setPageStep(0);
    setSingleStep(1);
    setTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { onAction(action); });
}

void ScrollBar::setScrollRange(int min, int max) {
    setRange(min, max);
    pos_ = std::clamp(pos_, minimum(), maximum());
    setValue(pos_);
}

int ScrollBar::setScrollPos(int pos) {
    const int previous = pos_;
    pos_ = std::clamp(pos, minimum(), maximum());
    setValue(pos_);
    return previous;
}

void ScrollBar::onAction(int action) {
    // Qt has already moved its own position; the thumb must show ours.
    const int toolkitPosition = sliderPosition();
    setSliderPosition(pos_);
    switch (action) {
        case SliderSingleStepSub:
            send(SB_LINELEFT, 0);
            break;
        case SliderSingleStepAdd:
            send(SB_LINERIGHT, 0);
            break;
        case SliderPageStepSub:
            if (pointerInPage(QStyle::SC_ScrollBarSubPage)) send(SB_PAGELEFT, 0);
            break;
        case SliderPageStepAdd:
            if (pointerInPage(QStyle::SC_ScrollBarAddPage)) send(SB_PAGERIGHT, 0);
            break;
        case SliderToMinimum:
            send(SB_LEFT, 0);
            break;
        case SliderToMaximum:
            send(SB_RIGHT, 0);
            break;
        case SliderMove:
            tracked_ = toolkitPosition;
            send(SB_THUMBTRACK, toolkitPosition);
            break;
        default:
            break;
    }
}

// A held trough pages only while the pointer is in that part of the trough
// with the thumb where the program put it: once the thumb has reached the
// pointer, paging stops, and it goes on if the pointer moves ahead again.
bool ScrollBar::pointerInPage(QStyle::SubControl page) const {
    if (press_ != Press::Step) return true;  // the press itself, or a key
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = pos_;
    option.sliderValue = pos_;
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pointer_, this) == page;
}

void ScrollBar::send(int code, int thumbPosition) {
    if (notify_) notify_(code, thumbPosition);
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    tracked_ = pos_;
    press_ = Press::None;
    pointer_ = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    QScrollBar::mousePressEvent(event);
    if (!left || !isEnabled()) return;
    press_ = isSliderDown() ? Press::Thumb : Press::Step;
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
    QScrollBar::mouseMoveEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    const Press press = std::exchange(press_, Press::None);
    if (press == Press::Thumb) {
        send(SB_THUMBPOSITION, tracked_);
        send(SB_ENDSCROLL, 0);
    } else if (press == Press::Step) {
        send(SB_ENDSCROLL, 0);
    }
}

namespace {

int scrollCodeOfKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SB_LINELEFT;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SB_LINERIGHT;
        case Qt::Key_PageUp:
            return SB_PAGELEFT;
        case Qt::Key_PageDown:
            return SB_PAGERIGHT;
        case Qt::Key_Home:
            return SB_LEFT;
        case Qt::Key_End:
            return SB_RIGHT;
        default:
            return -1;
    }
}

}  // namespace

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    const int code = scrollCodeOfKey(event->key());
    if (code < 0 || event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore();
        return;
    }
    event->accept();
    send(code, 0);
}

void ScrollBar::keyReleaseEvent(QKeyEvent* event) {
    const int code = scrollCodeOfKey(event->key());
    if (code < 0 || event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore();
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) send(SB_ENDSCROLL, 0);
}

// A scroll bar control takes no wheel input of its own.
void ScrollBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace ui
