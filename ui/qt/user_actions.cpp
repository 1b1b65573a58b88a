/*
 * Acts on a dialog as its user would, by sending Qt mouse and key events to widgets looked up by
 * control id, and reads back what it shows. Events are delivered before the call returns, so a
 * click whose handler opens a modal box comes back only once that box has closed. Acts on scroll
 * bars first ask the style where the arrows and thumb lie. A control that is not found is passed
 * over in silence.
 */
#include "user_actions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "combo_box.h"
#include "dialog.h"
#include "list_ctrl.h"
#include "qt_dialog.h"
#include "scroll_bar.h"

namespace ui::user {
namespace {

// QScrollBar keeps initStyleOption protected, so the option is filled from the public getters. The
// style places the thumb by this range and position, so they must be the bar's present ones.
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

// `buttons` is what is held after the event: left for a press or drag move, none for a release. A
// move names no button, since none caused it.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Enter is the main key, Key_Return, not the keypad's Key_Enter.
Qt::Key qtKey(Key key) {
    switch (key) {
        case Key::Enter:
            return Qt::Key_Return;
        case Key::Escape:
            return Qt::Key_Escape;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::PageUp:
            return Qt::Key_PageUp;
        case Key::PageDown:
            return Qt::Key_PageDown;
        case Key::Home:
            return Qt::Key_Home;
        case Key::End:
            return Qt::Key_End;
    }
    return Qt::Key_unknown;
}

}  // namespace

void click(Dialog& dialog, int id) { clickWindow(dialog.item(id)); }

void clickWindow(QWidget* widget) {
    if (!widget) return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A position out of range is refused before the list opens: with 3 entries, 3 and -1 do nothing.
void chooseComboEntry(Dialog& dialog, int id, int pos) {
    ComboBox* combo = comboBox(dialog, id);
    if (!combo || !combo->isEnabled() || pos < 0 || pos >= combo->count()) return;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(pos, combo->modelColumn()));
    // Return confirms the row made current above, as the user's choice; setting the combo's own
    // index would not emit activated().
    QTest::keyClick(view, Qt::Key_Return);
}

void pressKey(Dialog& dialog, Key key) {
    QWidget* window = dialog.window();
    if (!window) return;
    // This is the window's own focus widget, not the application's, so it is found even while the
    // window is inactive.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, qtKey(key));
}

void pressKeyOn(Dialog& dialog, int id, Key key) {
    QWidget* widget = dialog.item(id);
    if (!widget || !widget->isEnabled()) return;
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, qtKey(key));
}

void clickScrollArrow(Dialog& dialog, int id, bool right) {
    ScrollBar* bar = scrollBar(dialog, id);
    if (!bar || !bar->isEnabled()) return;
    const QRect arrow =
        subControl(*bar, right ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    // The press gives one line code, the release SB_ENDSCROLL.
    sendMouse(*bar, QEvent::MouseButtonPress, arrow.center(), Qt::LeftButton);
    sendMouse(*bar, QEvent::MouseButtonRelease, arrow.center(), Qt::NoButton);
}

void dragScrollThumb(Dialog& dialog, int id, const std::vector<int>& positions) {
    ScrollBar* bar = scrollBar(dialog, id);
    if (!bar || !bar->isEnabled()) return;
    const QRect thumb = subControl(*bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = subControl(*bar, QStyle::SC_ScrollBarGroove);
    // The pixels the thumb's left edge can travel.
    const int span = groove.width() - thumb.width();
    QPoint at = thumb.center();
    const QPoint grab = at - thumb.topLeft();
    sendMouse(*bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (const int position : positions) {
        // With range 0 to 100, a groove 100 wide at x 20 and a thumb 20 wide, span is 80 and
        // position 50 gives offset 40. The grab point, 9 pixels into the thumb, puts the pointer
        // at 69, which the bar turns back into 50. Positions 2 and 3 share a pixel here, so the
        // tracked value can differ from the one asked for.
        const int offset =
            QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, span);
        // The height stays that of the press, because some styles put the thumb back when the
        // pointer strays too far from the bar.
        at = QPoint(groove.x() + offset + grab.x(), at.y());
        sendMouse(*bar, QEvent::MouseMove, at, Qt::LeftButton);
    }
    // With no positions this ends a press on the spot, still reported as SB_THUMBPOSITION and
    // SB_ENDSCROLL.
    sendMouse(*bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void closeBox(Dialog& dialog) { closeBoxOf(dialog.window()); }

// close() sends a close event, which the window may refuse.
void closeBoxOf(QWidget* window) {
    if (window) window->close();
}

void chooseSystemMenuItem(Dialog& dialog, unsigned id) {
    const auto popup = createSystemMenuPopup(dialog);
    if (!popup) return;
    // The appended items close the stand-in menu, after the window's own
    // commands, which go to the window as they would from its real menu.
    const auto& items = dialog.systemMenu()->items();
    const QList<QAction*> actions = popup->actions();
    // This counts on one action for each appended item, separators included: with 7 actions and 3
    // items, first is 4 and item 1 is action 5.
    const qsizetype first = actions.size() - static_cast<qsizetype>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].separator && items[i].id == id) {
            actions[first + static_cast<qsizetype>(i)]->trigger();
            return;
        }
    }
    dialog.sendSysCommand(id);
}

void coverAndUncover(NativeWindow window) {
    if (!window) return;
    window->hide();
    window->show();
    // show() leaves painting to the event loop; repaint() paints before the call returns.
    window->repaint();
}

ScrollBarReports scrollBarReports() { return {false, true}; }

// A window that is minimised or covered by others still counts as shown.
bool isShown(NativeWindow window) { return window && window->isVisible(); }

int thumbPosition(const Dialog& dialog, int id) {
    const ScrollBar* bar = scrollBar(dialog, id);
    return bar ? bar->sliderPosition() : 0;
}

std::vector<ListColumn> listColumns(const Dialog& dialog, int id) {
    std::vector<ListColumn> columns;
    if (const ListCtrl* list = listCtrl(dialog, id)) {
        for (std::size_t i = 0; i < list->columns().size(); ++i) {
            columns.push_back({list->columns()[i].heading, list->columnWidth(static_cast<int>(i))});
        }
    }
    return columns;
}

// The search goes through nested children too and includes hidden labels.
std::vector<std::string> labelTexts(const Dialog& dialog) {
    std::vector<std::string> texts;
    if (const QWidget* window = dialog.window()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) texts.push_back(label->text().toStdString());
        }
    }
    return texts;
}

std::vector<std::string> systemMenuItems(Dialog& dialog) {
    std::vector<std::string> texts;
    if (const auto popup = createSystemMenuPopup(dialog)) {
        for (const QAction* action : popup->actions()) {
            texts.push_back(action->isSeparator() ? std::string("-")
                                                  : action->text().toStdString());
        }
    }
    return texts;
}

// A null pointer or another kind of window gives nullopt. Button texts lose their mnemonic mark,
// so "&OK" reads as "OK".
std::optional<MessageBoxView> readMessageBox(NativeWindow box) {
    const auto* message = qobject_cast<const QMessageBox*>(box);
    if (!message) return std::nullopt;
    MessageBoxView view{message->windowTitle().toStdString(),
                        message->text().toStdString(),
                        {},
                        message->icon() == QMessageBox::Warning};
    for (const QAbstractButton* button : message->buttons()) {
        view.buttons.push_back(button->text().remove(QLatin1Char('&')).toStdString());
    }
    return view;
}

// Presses the button that readMessageBox lists first.
void answerMessageBox(NativeWindow box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    if (message && !message->buttons().isEmpty()) message->buttons().front()->click();
}

// Events are handled while waiting, so handlers run inside this call; false means the time ran
// out.
bool pumpUntil(const std::function<bool()>& ready, int timeoutMs) {
    return QTest::qWaitFor(ready, timeoutMs);
}

}  // namespace ui::user
