/*
 * Builds a dialog window out of a template and lets a Dialog drive Qt widgets through integer
 * control ids. createWindow() makes the window, offers it to OnCreate(), adds the controls and
 * then calls OnInitDialog(); doModal() and create() both start from there, and destroy() undoes it
 * in reverse. Clicks, selection changes, Enter, Escape and the close box come back to the dialog
 * as sendCommand(), sendHScroll() or sendSysCommand() calls. The functions that take an id look
 * the widget up in one shared map, which is filled while the window exists, and do nothing or
 * return a neutral value when the id or the kind of control does not match.
 */
#include "dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "colour_patch.h"
#include "combo_box.h"
#include "dialog_font.h"
#include "id_timers.h"
#include "list_ctrl.h"
#include "modal.h"
#include "paint_context.h"
#include "qt_dialog.h"
#include "resources.h"
#include "scroll_bar.h"

#if defined(TQ_HAVE_XCB)
#include <xcb/xcb.h>

#include <QGuiApplication>
#endif

namespace ui {

namespace {

// The length goes along with the pointer, so the view need not end in a zero byte.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Shared by systemMetric(), drawIcon() and the icon controls, so the size a dialog asks for is the
// size that gets drawn.
constexpr int kIconSize = 32;

// Check boxes and radio buttons take a click anywhere on their rectangle,
// as the platform's do, not only on the mark and its caption.
class CheckBoxControl : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class RadioButtonControl : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A group box as the platform draws one: an etched frame whose top line
// runs through the middle of the caption.
class GroupBoxControl : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The two rectangles below are one pixel apart, which gives the etched look. In a box of
        // 100 by 50 with a font 16 high, the dark one covers x 0 to 98 and y 8 to 48, the light
        // one x 1 to 99 and y 9 to 49, so both stay inside the widget.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty()) return;
        const int indent = metrics.averageCharWidth() + 1;
        const QRect caption(indent, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        // The fill has to come after the frame and before the text: it cuts the gap in the top
        // line where the caption stands. The 4 extra pixels of width leave 2 on each side of the
        // centred text.
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

// Check marks and radio marks take the platform's 13 pixels, so that a
// check box sized to its box shows it whole.
class DialogStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 13;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style serves all the check boxes and radio buttons, because QWidget::setStyle() does not
// take ownership. The application object owns it instead; when that object deletes it the QPointer
// turns null, and the next call makes a new one.
QStyle* dialogStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DialogStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// Qt hands the window system the application's name for an empty title;
// a dialog whose template has an empty caption shows none.
void keepEmptyTitle([[maybe_unused]] QWidget& window) {
#if defined(TQ_HAVE_XCB)
    // Only the xcb platform's windows are X windows (offscreen answers too).
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // winId() would create the native window if there were none yet, so a window not created so
    // far is left alone. The WinIdChange event brings it back here once it has an id.
    if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return;
    const auto atom = [connection](const char* name) {
        const auto cookie =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(name)), name);
        // Waits for the server's answer. The reply belongs to the caller and is freed below; a
        // failed request gives a null reply, which free() accepts, and the result stays
        // XCB_ATOM_NONE.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        xcb_atom_t value = XCB_ATOM_NONE;
        if (reply) value = reply->atom;
        free(reply);
        return value;
    };
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    // Replacing the property with zero elements leaves it present but empty. The modern name and
    // the older WM_NAME are both written, since a window manager may read either.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"), utf8, 8, 0,
                        "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    // xcb only queues requests; without the flush the change could wait until something else is
    // sent.
    xcb_flush(connection);
#endif
}

}  // namespace

int systemMetric(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return kIconSize;
        default:
            return 0;
    }
}

// The Qt side of a Dialog. The window owns the widgets as their parent, so `items` and `ordered`
// hold plain pointers that are valid only as long as the window is, and destroy() clears them
// first.
struct Dialog::Native {
    // The callback keeps a reference to the dialog, so the timers must not outlive it; the dialog
    // owns this object.
    explicit Native(Dialog& dialog) : timers([&dialog](int id) { dialog.clockTick(id); }) {}

    // A control as the template makes it: its widget, and whether it takes
    // the focus or stays behind the controls it surrounds.
    struct Made {
        QWidget* widget = nullptr;
        bool focusable = true;
        bool backdrop = false;
    };

    void createControls(Dialog& dialog);
    // The widget of the control's kind, wired to the dialog's events; a radio
    // button joins `radioGroup`, which a group style starts afresh.
    Made makeControl(Dialog& dialog, const ControlTemplate& c, int height,
                     QButtonGroup*& radioGroup);
    static void place(QWidget* widget, const ControlTemplate& c, const QRect& rect);
    void focusFirstTabStop();
    void handleEnter(Dialog& dialog);

    std::unique_ptr<DialogWindow> window;
    // Controls by id, for item(). Controls with kNoId are left out.
    std::map<int, QWidget*> items;
    // Every control in template order, with or without an id. The first pointer refers to an
    // element of the template's control list, so that list must not change while the window
    // exists.
    std::vector<std::pair<const ControlTemplate*, QWidget*>> ordered;
    IdTimers timers;
};

// The top-level window behind a Dialog: it turns the window's own events
// into the dialog's messages.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(Dialog& owner) : owner_(owner) {}
    Dialog& owner() const { return owner_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The Enter key of the number pad arrives with KeypadModifier set; unless it is removed,
        // the test for no modifiers would fail for that key.
        const auto mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier) {
            owner_.native_->handleEnter(owner_);
        } else if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            // QDialog would answer Escape by rejecting the dialog at once. Sending IDCANCEL leaves
            // the decision to the dialog's own command handling.
            owner_.sendCommand(IDCANCEL, BN_CLICKED);
        } else if (event->key() == Qt::Key_Space && mods == Qt::AltModifier) {
            showSystemMenu(mapToGlobal(QPoint(0, 0)));
        } else {
            QDialog::keyPressEvent(event);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box is a system command; only its handling may end the run.
        event->ignore();
        owner_.sendSysCommand(SC_CLOSE);
    }

    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        owner_.OnPaint();
    }

    void contextMenuEvent(QContextMenuEvent* event) override { showSystemMenu(event->globalPos()); }

    bool event(QEvent* event) override {
        // The base class goes first, so that the new title or window id is in place when it is
        // looked at. A new native window needs the empty title written again, hence WinIdChange as
        // well as the title change.
        const bool result = QDialog::event(event);
        if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::WindowTitleChange) &&
            windowTitle().isEmpty()) {
            keepEmptyTitle(*this);
        }
        return result;
    }

private:
    // The window manager owns the real system menu; this one stands in for it.
    void showSystemMenu(const QPoint& at) {
        // There is no popup when the dialog has no system menu. exec() returns once the menu is
        // closed, and the pointer keeps the menu alive until then.
        if (auto menu = createSystemMenuPopup(owner_)) menu->exec(at);
    }

    Dialog& owner_;
};

// Qt lets a painter work on a widget only during that widget's paint event, so a context for the
// dialog belongs inside OnPaint().
PaintContext::PaintContext(Dialog& dialog) : painter_(dialog.window()) {}

void PaintContext::drawIcon(int x, int y, const Icon& icon) {
    painter_.drawPixmap(x, y, icon.pixmap(kIconSize, kIconSize));
}

// Native receives the dialog before it is fully built, but does no more than store the reference
// for its timer callback.
Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : template_(dialogTemplate), native_(std::make_unique<Native>(*this)) {
    enlist();
}

Dialog::~Dialog() { delist(); }

NativeWindow Dialog::window() const { return native_->window.get(); }

NativeWindow Dialog::item(int id) const {
    if (id == kNoId) return nullptr;
    const auto it = native_->items.find(id);
    return it == native_->items.end() ? nullptr : it->second;
}

// Null, or a window that is not a DialogWindow, gives null through the dynamic_cast.
Dialog* Dialog::fromWindow(NativeWindow window) {
    const auto* dialogWindow = dynamic_cast<const DialogWindow*>(window);
    return dialogWindow ? &dialogWindow->owner() : nullptr;
}

// Returns -1 when OnCreate() refused the window. Otherwise the window is destroyed before the
// return, and the result survives because it is kept in the Dialog and not in the window.
int Dialog::doModal() {
    if (!createWindow()) return -1;
    // OnInitDialog() may already have called endDialog(); the loop must not start then, as the
    // call that should end it has passed.
    if (!ended_) runModal(*native_->window);
    destroy();
    return result_;
}

bool Dialog::create() {
    if (!createWindow()) return false;
    native_->window->show();
    return true;
}

void Dialog::destroyWindow() {
    if (native_->window) destroy();
}

// Records the result and hides the window, but does not destroy it. A control's click handler may
// be the caller, so its widget has to live until that handler returns; doModal() destroys the
// window after the run.
void Dialog::endDialog(int result) {
    result_ = result;
    ended_ = true;
    if (native_->window) native_->window->done(result);
}

// The order is part of the contract: OnCreate() sees a window without controls, and OnInitDialog()
// sees all of them. When OnCreate() returns -1 the window goes again, and false is returned before
// created_ is set.
bool Dialog::createWindow() {
    ended_ = false;
    result_ = 0;
    auto& window = native_->window;
    window = std::make_unique<DialogWindow>(*this);
    const unsigned style = template_.style;
    Qt::WindowFlags flags = (style & ws::kAppWindow) ? Qt::Window : Qt::Dialog;
    // Turns off Qt's default decorations, so that the template's style bits alone decide on the
    // title bar, close box and minimize box.
    flags |= Qt::CustomizeWindowHint;
    if (style & ws::kTitleBar) flags |= Qt::WindowTitleHint;
    if (style & ws::kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & ws::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(toQString(template_.caption));
    const QFont font = dialogFont(template_.fontFace, template_.fontPoints);
    window->setFont(font);
    // The base units must come from the font the window really uses, because the client area and
    // every control position are scaled by them.
    baseUnits_ = baseUnitsOf(font);
    const QRect client = toQRect(dialogRectToPixels(0, 0, template_.cx, template_.cy, baseUnits_));
    if (style & ws::kModalFrame) {
        window->setFixedSize(client.size());
    } else {
        window->resize(client.size());
    }
    // Made before OnCreate(), so that the handler already finds the menu there.
    if (style & ws::kSystemMenu) systemMenu_ = std::make_unique<SystemMenu>();

    if (OnCreate() == -1) {
        systemMenu_.reset();
        window.reset();
        return false;
    }
    created_ = true;
    native_->createControls(*this);
    // False means that the handler has chosen the focus itself, so it is left alone.
    if (OnInitDialog()) native_->focusFirstTabStop();
    return true;
}

// Each widget is a child of the window, which deletes it. The window is also the context object of
// the connections, so they end with it. The id is copied into each handler, while the dialog is
// held by reference.
Dialog::Native::Made Dialog::Native::makeControl(Dialog& dialog, const ControlTemplate& c,
                                                 int height, QButtonGroup*& radioGroup) {
    QWidget* parent = window.get();
    const QString text = toQString(c.text);
    Made made;
    // These two references write straight into `made`, so each case below fills in the value that
    // is returned.
    QWidget*& widget = made.widget;
    bool& focusable = made.focusable;
    switch (c.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, parent);
            // Push buttons in a QDialog are auto-default otherwise, and Qt would move the default
            // mark to whichever has the focus. Enter is handled by handleEnter() instead.
            button->setAutoDefault(false);
            button->setDefault(c.style & cs::kDefaultButton);
            QObject::connect(button, &QPushButton::clicked, parent,
                             [&dialog, id = c.id] { dialog.sendCommand(id, BN_CLICKED); });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new CheckBoxControl(text, parent);
            box->setStyle(dialogStyle());
            QObject::connect(box, &QCheckBox::clicked, parent,
                             [&dialog, id = c.id] { dialog.sendCommand(id, BN_CLICKED); });
            widget = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new RadioButtonControl(text, parent);
            radio->setStyle(dialogStyle());
            // Qt's own exclusiveness would tie together all the radio buttons that share a parent,
            // which here is every one in the dialog. The button groups below do the job per group.
            radio->setAutoExclusive(false);
            // Radio buttons A, B, C and D with the group style on A and C form the groups A, B and
            // C, D. The first radio button starts a group even without the style.
            if ((c.style & cs::kGroup) || !radioGroup) {
                radioGroup = new QButtonGroup(parent);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            QObject::connect(radio, &QRadioButton::clicked, parent,
                             [&dialog, id = c.id] { dialog.sendCommand(id, BN_CLICKED); });
            widget = radio;
            break;
        }
        case ControlKind::GroupBox: {
            widget = new GroupBoxControl(text, parent);
            made.backdrop = true;
            focusable = false;
            break;
        }
        case ControlKind::StaticText: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            widget = label;
            focusable = false;
            break;
        }
        case ControlKind::EditBox: {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(c.style & cs::kReadOnly);
            edit->setFrame(c.style & cs::kBorder);
            if (c.style & cs::kCentre) edit->setAlignment(Qt::AlignCenter);
            if (c.style & cs::kReadOnly) {
                // A read-only box shows the dialog's face, not a field to type in.
                QPalette palette = edit->palette();
                palette.setColor(QPalette::Base, palette.color(QPalette::Window));
                edit->setPalette(palette);
            }
            widget = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new ComboBox(parent, height);
            combo->setSelChangeHandler(
                [&dialog, id = c.id] { dialog.sendCommand(id, CBN_SELCHANGE); });
            widget = combo;
            break;
        }
        case ControlKind::ListView: {
            auto* list = new ListCtrl(parent);
            list->setFrameShape(QFrame::StyledPanel);
            widget = list;
            break;
        }
        case ControlKind::HScrollBar: {
            auto* bar = new ScrollBar(parent);
            bar->setNotify(
                [&dialog, id = c.id](int code, int pos) { dialog.sendHScroll(id, code, pos); });
            widget = bar;
            break;
        }
        case ControlKind::ColourPatch: {
            widget = new ColourPatch(parent);
            focusable = false;
            break;
        }
        case ControlKind::SunkenFrame: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(1);
            widget = frame;
            made.backdrop = true;
            focusable = false;
            break;
        }
        case ControlKind::StaticIcon: {
            auto* label = new QLabel(parent);
            int resource = 0;
            // The text of an icon control is its resource number in decimal: "101" loads icon 101.
            // Text that does not begin with a number leaves `resource` at 0.
            std::from_chars(c.text.data(), c.text.data() + c.text.size(), resource);
            label->setPixmap(loadIcon(resource).pixmap(kIconSize, kIconSize));
            widget = label;
            focusable = false;
            break;
        }
    }
    return made;
}

void Dialog::Native::place(QWidget* widget, const ControlTemplate& c, const QRect& rect) {
    if (c.kind == ControlKind::ComboBox) {
        // The template gives the height with the list dropped; the field
        // keeps its own height.
        widget->setGeometry(rect.x(), rect.y(), rect.width(), widget->sizeHint().height());
    } else if (c.kind == ControlKind::StaticIcon) {
        // An icon control takes the icon's size.
        widget->setGeometry(rect.x(), rect.y(), kIconSize, kIconSize);
    } else {
        widget->setGeometry(rect);
    }
}

// Makes the controls in template order, which also sets the tab order and the choice of the first
// focus.
void Dialog::Native::createControls(Dialog& dialog) {
    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> backdrops;
    for (const ControlTemplate& c : dialog.template_.controls) {
        const QRect rect = toQRect(dialogRectToPixels(c.x, c.y, c.cx, c.cy, dialog.baseUnits_));
        const Made made = makeControl(dialog, c, rect.height(), radioGroup);
        QWidget* widget = made.widget;
        // Gathered in template order and lowered at the end from last to first. For frames F and
        // G, G is lowered and then F, so F ends up at the very bottom and the two keep their
        // order.
        if (made.backdrop) backdrops.push_back(widget);
        place(widget, c, rect);
        if (!made.focusable) {
            widget->setFocusPolicy(Qt::NoFocus);
            // Mouse events pass through to whatever lies beneath, so a label or a frame never
            // swallows a click.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (c.style & cs::kTabStop) {
            widget->setFocusPolicy(Qt::StrongFocus);
            // Links each tab stop to the one before it: for A, B and C the calls are (A, B) and
            // (B, C). Controls in between without the tab stop style are skipped.
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // focusedItemId() reads this property to get from a widget back to its control id.
        widget->setProperty("tqControlId", c.id);
        // If an id occurs twice the later control replaces the earlier one here, while `ordered`
        // keeps both.
        if (c.id != kNoId) items[c.id] = widget;
        ordered.emplace_back(&c, widget);
    }
    // Group boxes and frames stay behind the controls they surround.
    for (auto it = backdrops.rbegin(); it != backdrops.rend(); ++it) (*it)->lower();
}

void Dialog::Native::focusFirstTabStop() {
    for (const auto& [control, widget] : ordered) {
        // isHidden() asks whether the control itself was hidden. isVisible() would not do, as it
        // is false for every control until the window is shown, and this runs before that.
        if ((control->style & cs::kTabStop) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// OnDestroy() runs first, while the controls can still be read. The timers stop and the pointer
// tables are emptied before the window is deleted, so that no tick and no lookup meets a deleted
// widget.
void Dialog::destroy() {
    if (created_) OnDestroy();
    created_ = false;
    native_->timers.stopAll();
    native_->items.clear();
    native_->ordered.clear();
    systemMenu_.reset();
    native_->window.reset();
}

// Both ways end in sendCommand(): click() gets there through the button's clicked signal, and the
// other sends the default button's id directly. A disabled button ignores click().
void Dialog::Native::handleEnter(Dialog& dialog) {
    QWidget* focus = window ? window->focusWidget() : nullptr;
    if (auto* button = dynamic_cast<QPushButton*>(focus)) {
        // The focused push button is the default one while it has the focus.
        button->click();
        return;
    }
    dialog.sendCommand(dialog.defaultButtonId(), BN_CLICKED);
}

void Dialog::OnSysCommand(unsigned id, long /*lParam*/) {
    QWidget* window = native_->window.get();
    if (!window) return;
    // The mask removes the bits that are not part of the command, so the cases can compare with
    // the plain constants.
    switch (id & kSysCommandMask) {
        case SC_CLOSE:
            // The close box takes the same way as Escape: it asks for IDCANCEL and does not end
            // the dialog here.
            sendCommand(IDCANCEL, BN_CLICKED);
            break;
        case SC_MINIMIZE:
            window->showMinimized();
            break;
        case SC_RESTORE:
            window->showNormal();
            break;
        default:
            break;
    }
}

// Qt has painted the window by the time the dialog hears of it.
void Dialog::OnPaint() {}

void Dialog::OnIconEraseBkgnd(PaintContext& dc) {
    // Needs an existing window, since the palette is read from it without a check.
    dc.painter().fillRect(toQRect(clientRect()),
                          native_->window->palette().color(QPalette::Window));
}

// --- Controls by id ---

void Dialog::setItemText(int id, std::string_view text) {
    // The casts pick the setter by the widget's real type, and QAbstractButton covers push
    // buttons, check boxes and radio buttons alike. For an unknown id the pointer is null, every
    // cast fails and nothing happens.
    QWidget* w = item(id);
    const QString value = toQString(text);
    if (auto* edit = dynamic_cast<QLineEdit*>(w)) {
        edit->setText(value);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
        button->setText(value);
    } else if (auto* label = dynamic_cast<QLabel*>(w)) {
        label->setText(value);
    } else if (auto* group = dynamic_cast<QGroupBox*>(w)) {
        group->setTitle(value);
    } else if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        // A combo box without an edit field has no free text to set, so the call leaves it
        // unchanged.
        if (combo->lineEdit()) combo->lineEdit()->setText(value);
    }
}

std::string Dialog::itemText(int id) const {
    QWidget* w = item(id);
    if (auto* edit = dynamic_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* button = dynamic_cast<QAbstractButton*>(w)) return button->text().toStdString();
    if (auto* label = dynamic_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* group = dynamic_cast<QGroupBox*>(w)) return group->title().toStdString();
    if (auto* combo = dynamic_cast<ComboBox*>(w)) return combo->currentText().toStdString();
    return {};
}

// An empty text also reaches keepEmptyTitle(), through the title change event that this causes.
void Dialog::setCaption(std::string_view text) {
    if (native_->window) native_->window->setWindowTitle(toQString(text));
}

std::string Dialog::caption() const {
    return native_->window ? native_->window->windowTitle().toStdString() : std::string();
}

void Dialog::enableItem(int id, bool enable) {
    QWidget* w = item(id);
    if (!w) return;
    // A control disabled while it has the focus keeps it on Windows, so no
    // other control lights up; Qt would pass it on to the next control.
    QWidget* top = window();
    // Has to come before setEnabled(), which is where Qt would move the focus. Giving it to the
    // window itself leaves no control focused.
    if (!enable && top && top->focusWidget() == w) top->setFocus(Qt::OtherFocusReason);
    w->setEnabled(enable);
}

bool Dialog::isItemEnabled(int id) const {
    QWidget* w = item(id);
    return w && w->isEnabled();
}

// Both ends of the range count: with 10, 12 and 11, button 11 is checked while 10 and 12 are
// cleared. A checkId outside the range clears them all. setChecked() does not emit clicked, so no
// command is sent.
void Dialog::checkRadioButton(int first, int last, int checkId) {
    // A set, because the buttons of the range usually share one group and each group needs
    // switching only once. Check boxes belong to none.
    std::set<QButtonGroup*> groups;
    std::vector<QAbstractButton*> buttons;
    for (int id = first; id <= last; ++id) {
        if (auto* button = dynamic_cast<QAbstractButton*>(item(id))) {
            buttons.push_back(button);
            if (button->group()) groups.insert(button->group());
        }
    }
    // An exclusive group refuses to clear its checked button by itself.
    for (auto* group : groups) group->setExclusive(false);
    for (auto* button : buttons) {
        button->setChecked(button == dynamic_cast<QAbstractButton*>(item(checkId)));
    }
    for (auto* group : groups) group->setExclusive(true);
}

void Dialog::checkButton(int id, int state) {
    auto* button = dynamic_cast<QAbstractButton*>(item(id));
    if (!button) return;
    QButtonGroup* group = button->group();
    if (group) group->setExclusive(false);
    // Any state other than BST_CHECKED clears the button. Exclusiveness is off at this moment, so
    // a radio button can be cleared, and checking one leaves the others in its group as they are.
    button->setChecked(state == BST_CHECKED);
    if (group) group->setExclusive(true);
}

int Dialog::isButtonChecked(int id) const {
    auto* button = dynamic_cast<QAbstractButton*>(item(id));
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// This lookup and the three after it give null both for an unknown id and for a control of another
// kind, which is why the functions below test the pointer before they forward a call.
ComboBox* comboBox(const Dialog& dialog, int id) {
    return dynamic_cast<ComboBox*>(dialog.item(id));
}
ListCtrl* listCtrl(const Dialog& dialog, int id) {
    return dynamic_cast<ListCtrl*>(dialog.item(id));
}
ScrollBar* scrollBar(const Dialog& dialog, int id) {
    return dynamic_cast<ScrollBar*>(dialog.item(id));
}
ColourPatch* colourPatch(const Dialog& dialog, int id) {
    return dynamic_cast<ColourPatch*>(dialog.item(id));
}

int Dialog::comboSetCurSel(int id, int pos) {
    ComboBox* combo = comboBox(*this, id);
    return combo ? combo->setCurSel(pos) : CB_ERR;
}

int Dialog::comboGetCurSel(int id) const {
    ComboBox* combo = comboBox(*this, id);
    return combo ? combo->curSel() : CB_ERR;
}

void Dialog::comboResetContent(int id) {
    if (ComboBox* combo = comboBox(*this, id)) combo->resetContent();
}

int Dialog::comboAddString(int id, std::string_view text) {
    ComboBox* combo = comboBox(*this, id);
    return combo ? combo->addString(text) : CB_ERR;
}

int Dialog::comboCount(int id) const {
    ComboBox* combo = comboBox(*this, id);
    return combo ? combo->count() : 0;
}

std::string Dialog::comboEntry(int id, int pos) const {
    ComboBox* combo = comboBox(*this, id);
    return combo ? combo->entry(pos) : std::string();
}

int Dialog::listInsertColumn(int id, int col, std::string_view heading, ColumnAlign align,
                             int width) {
    ListCtrl* list = listCtrl(*this, id);
    return list ? list->insertColumn(col, heading, align, width) : -1;
}

int Dialog::listInsertItem(int id, int pos, std::string_view text) {
    ListCtrl* list = listCtrl(*this, id);
    return list ? list->insertItem(pos, text) : -1;
}

bool Dialog::listSetItemText(int id, int row, int col, std::string_view text) {
    ListCtrl* list = listCtrl(*this, id);
    return list && list->setItemText(row, col, text);
}

void Dialog::listDeleteAllItems(int id) {
    if (ListCtrl* list = listCtrl(*this, id)) list->deleteAllItems();
}

int Dialog::listItemCount(int id) const {
    ListCtrl* list = listCtrl(*this, id);
    return list ? list->itemCount() : 0;
}

std::string Dialog::listItemText(int id, int row, int col) const {
    ListCtrl* list = listCtrl(*this, id);
    return list ? list->itemText(row, col) : std::string();
}

void Dialog::setScrollRange(int id, int min, int max) {
    if (ScrollBar* bar = scrollBar(*this, id)) bar->setScrollRange(min, max);
}

int Dialog::setScrollPos(int id, int pos) {
    ScrollBar* bar = scrollBar(*this, id);
    return bar ? bar->setScrollPos(pos) : 0;
}

int Dialog::scrollPos(int id) const {
    ScrollBar* bar = scrollBar(*this, id);
    return bar ? bar->scrollPos() : 0;
}

std::pair<int, int> Dialog::scrollRange(int id) const {
    ScrollBar* bar = scrollBar(*this, id);
    return bar ? std::pair{bar->rangeMin(), bar->rangeMax()} : std::pair{0, 0};
}

void Dialog::fillSolid(int id, COLORREF colour) {
    if (ColourPatch* patch = colourPatch(*this, id)) patch->fillSolid(colour);
}

std::optional<COLORREF> Dialog::patchColour(int id) const {
    ColourPatch* patch = colourPatch(*this, id);
    // filledColour() only tells whether there is a colour to report; the value returned is the
    // rendered one.
    if (!patch || !patch->filledColour()) return std::nullopt;
    return patch->renderedColour();
}

// --- Timers ---

void Dialog::setTimer(int id, int periodMs) {
    // Without a window the request is dropped, so a timer cannot be started after destroy() has
    // stopped them all.
    if (native_->window) native_->timers.start(id, periodMs);
}

bool Dialog::killTimer(int id) { return native_->timers.stop(id); }

bool Dialog::isTimerRunning(int id) const { return native_->timers.isRunning(id); }

std::optional<int> Dialog::timerPeriod(int id) const { return native_->timers.period(id); }

std::vector<int> Dialog::runningTimers() const { return native_->timers.running(); }

// --- Focus, icon, system menu ---

std::optional<int> Dialog::focusedItemId() const {
    QWidget* top = window();
    if (!top) return std::nullopt;
    // The focus may sit in a widget inside a control, such as the edit field of a combo box. The
    // walk goes up through the parents to the first one that carries the id property, and stops at
    // the window.
    for (QWidget* w = top->focusWidget(); w && w != top; w = w->parentWidget()) {
        const QVariant id = w->property("tqControlId");
        if (id.isValid()) return id.toInt();
    }
    return std::nullopt;
}

void Dialog::setItemFocus(int id) {
    if (QWidget* w = item(id)) w->setFocus(Qt::OtherFocusReason);
}

void Dialog::setIcon(const Icon& icon, bool big) {
    (big ? bigIcon_ : smallIcon_) = icon;
    // With no window yet, the icon is only stored.
    if (!native_->window) return;
    QIcon combined;
    // A Qt window takes a single icon and picks from its sizes, so the pixmaps of both are merged.
    // Setting one therefore keeps the other.
    for (const QIcon* source : {&bigIcon_, &smallIcon_}) {
        for (const QSize& size : source->availableSizes()) combined.addPixmap(source->pixmap(size));
    }
    native_->window->setWindowIcon(combined);
}

// The popup's handler refers to the dialog, so the popup must not outlive it.
std::unique_ptr<QMenu> createSystemMenuPopup(Dialog& dialog) {
    const SystemMenu* menu = dialog.systemMenu();
    if (!menu) return nullptr;
    return createPopup(*menu, dialog.dialogTemplate().style & ws::kMinimizeBox,
                       [&dialog](unsigned id) { dialog.sendSysCommand(id); });
}

// Worked out from the template and not from the window, so it can be asked before the window
// exists.
QFont dialogFont(const Dialog& dialog) {
    return dialogFont(dialog.dialogTemplate().fontFace, dialog.dialogTemplate().fontPoints);
}

bool Dialog::isIconic() const { return native_->window && native_->window->isMinimized(); }

Rect Dialog::clientRect() const {
    return native_->window ? fromQRect(native_->window->rect()) : Rect{};
}

}  // namespace ui
