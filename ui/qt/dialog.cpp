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
#include <set>

#include "application.h"
#include "colour_patch.h"
#include "combo_box.h"
#include "list_ctrl.h"
#include "modal.h"
#include "resources.h"
#include "scroll_bar.h"

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

namespace ui {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty()) return;
        const int indent = metrics.averageCharWidth() + 1;
        const QRect caption(indent, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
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

QStyle* dialogStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DialogStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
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

// The top-level window behind a Dialog: it turns the window's own events
// into the dialog's messages.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(Dialog& owner) : owner_(owner) {}
    Dialog& owner() const { return owner_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const auto mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier) {
            owner_.handleEnter();
        } else if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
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

#if defined(Q_OS_WIN)
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_SYSCOMMAND &&
            (msg->wParam & 0xFFF0) < 0xF000) {
            owner_.sendSysCommand(static_cast<unsigned>(msg->wParam),
                                  static_cast<long>(msg->lParam));
            *result = 0;
            return true;
        }
        return QDialog::nativeEvent(type, message, result);
    }
#endif

private:
    void showSystemMenu(const QPoint& at) {
#if defined(Q_OS_WIN)
        Q_UNUSED(at);
#else
        if (auto menu = owner_.createSystemMenuPopup()) menu->exec(at);
#endif
    }

    Dialog& owner_;
};

PaintContext::PaintContext(Dialog& dialog) : painter_(dialog.window()) {}

void PaintContext::drawIcon(int x, int y, const QIcon& icon) {
    painter_.drawPixmap(x, y, icon.pixmap(kIconSize, kIconSize));
}

Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : template_(dialogTemplate), timers_([this](int id) { OnTimer(id); }) {}

Dialog::~Dialog() = default;

QWidget* Dialog::window() const { return window_.get(); }

QWidget* Dialog::item(int id) const {
    if (id == kNoId) return nullptr;
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

QFont Dialog::dialogFont() const {
    return ui::dialogFont(template_.fontFace, template_.fontPoints);
}

Dialog* Dialog::fromWindow(const QWidget& window) {
    const auto* dialogWindow = dynamic_cast<const DialogWindow*>(&window);
    return dialogWindow ? &dialogWindow->owner() : nullptr;
}

int Dialog::doModal() {
    if (!createWindow()) return -1;
    if (!ended_) runModal(*window_);
    destroy();
    return result_;
}

bool Dialog::create() {
    if (!createWindow()) return false;
    window_->show();
    return true;
}

void Dialog::destroyWindow() {
    if (window_) destroy();
}

void Dialog::endDialog(int result) {
    result_ = result;
    ended_ = true;
    if (window_) window_->done(result);
}

int Dialog::OnCreate() {
    std::set<int> ids;
    for (const auto& control : template_.controls) {
        if (control.id != kNoId && !ids.insert(control.id).second) return -1;
    }
    return template_.cx > 0 && template_.cy > 0 ? 0 : -1;
}

bool Dialog::createWindow() {
    ended_ = false;
    result_ = 0;
    window_ = std::make_unique<DialogWindow>(*this);
    const unsigned style = template_.style;
    Qt::WindowFlags flags = (style & ws::kAppWindow) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (style & ws::kTitleBar) flags |= Qt::WindowTitleHint;
    if (style & ws::kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & ws::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    window_->setWindowFlags(flags);
    window_->setWindowTitle(toQString(template_.caption));
    const QFont font = dialogFont();
    window_->setFont(font);
    baseUnits_ = baseUnitsOf(font);
    const QRect client = dialogRectToPixels(0, 0, template_.cx, template_.cy, baseUnits_);
    if (style & ws::kModalFrame) {
        window_->setFixedSize(client.size());
    } else {
        window_->resize(client.size());
    }
    if (style & ws::kSystemMenu) {
        systemMenu_ = std::make_unique<SystemMenu>();
#if defined(Q_OS_WIN)
        const HWND hwnd = reinterpret_cast<HWND>(window_->winId());
        systemMenu_->setAppendHook([hwnd](const SystemMenu::Item& entry) {
            HMENU menu = ::systemMenu(hwnd, FALSE);
            if (!menu) return;
            if (entry.separator) {
                ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            } else {
                const std::wstring text = QString::fromStdString(entry.text).toStdWString();
                ::AppendMenuW(menu, MF_STRING, entry.id, text.c_str());
            }
        });
#endif
    }

    if (OnCreate() == -1) {
        systemMenu_.reset();
        window_.reset();
        return false;
    }
    created_ = true;
    createControls();
    if (OnInitDialog()) focusFirstTabStop();
    return true;
}

void Dialog::createControls() {
    QWidget* parent = window_.get();
    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> backdrops;
    for (const ControlTemplate& c : template_.controls) {
        const QRect rect = dialogRectToPixels(c.x, c.y, c.cx, c.cy, baseUnits_);
        const QString text = toQString(c.text);
        QWidget* widget = nullptr;
        bool focusable = true;
        switch (c.kind) {
            case ControlKind::PushButton: {
                auto* button = new QPushButton(text, parent);
                button->setAutoDefault(false);
                button->setDefault(c.style & cs::kDefaultButton);
                QObject::connect(button, &QPushButton::clicked, window_.get(),
                                 [this, id = c.id] { sendCommand(id, BN_CLICKED); });
                widget = button;
                break;
            }
            case ControlKind::CheckBox: {
                auto* box = new CheckBoxControl(text, parent);
                box->setStyle(dialogStyle());
                QObject::connect(box, &QCheckBox::clicked, window_.get(),
                                 [this, id = c.id] { sendCommand(id, BN_CLICKED); });
                widget = box;
                break;
            }
            case ControlKind::RadioButton: {
                auto* radio = new RadioButtonControl(text, parent);
                radio->setStyle(dialogStyle());
                radio->setAutoExclusive(false);
                if ((c.style & cs::kGroup) || !radioGroup) {
                    radioGroup = new QButtonGroup(parent);
                    radioGroup->setExclusive(true);
                }
                radioGroup->addButton(radio);
                QObject::connect(radio, &QRadioButton::clicked, window_.get(),
                                 [this, id = c.id] { sendCommand(id, BN_CLICKED); });
                widget = radio;
                break;
            }
            case ControlKind::GroupBox: {
                widget = new GroupBoxControl(text, parent);
                backdrops.push_back(widget);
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
                auto* combo = new ComboBox(parent, rect.height());
                combo->setSelChangeHandler([this, id = c.id] { sendCommand(id, CBN_SELCHANGE); });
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
                    [this, id = c.id](int code, int pos) { sendHScroll(id, code, pos); });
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
                backdrops.push_back(widget);
                focusable = false;
                break;
            }
            case ControlKind::Icon: {
                auto* label = new QLabel(parent);
                int resource = 0;
                std::from_chars(c.text.data(), c.text.data() + c.text.size(), resource);
                label->setPixmap(loadIcon(resource).pixmap(kIconSize, kIconSize));
                widget = label;
                focusable = false;
                break;
            }
        }
        if (c.kind == ControlKind::ComboBox) {
            // The template gives the height with the list dropped; the field
            // keeps its own height.
            widget->setGeometry(rect.x(), rect.y(), rect.width(), widget->sizeHint().height());
        } else if (c.kind == ControlKind::Icon) {
            // An icon control takes the icon's size.
            widget->setGeometry(rect.x(), rect.y(), kIconSize, kIconSize);
        } else {
            widget->setGeometry(rect);
        }
        if (!focusable) {
            widget->setFocusPolicy(Qt::NoFocus);
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (c.style & cs::kTabStop) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        widget->setProperty("tqControlId", c.id);
        if (c.id != kNoId) items_[c.id] = widget;
        ordered_.emplace_back(&c, widget);
    }
    // Group boxes and frames stay behind the controls they surround.
    for (auto it = backdrops.rbegin(); it != backdrops.rend(); ++it) (*it)->lower();
}

bool Dialog::OnInitDialog() {
    for (const auto& [control, widget] : ordered_) {
        if (control->kind != ControlKind::ComboBox) continue;
        auto* combo = static_cast<ComboBox*>(widget);
        for (std::string_view entry : control->initData) combo->addString(entry);
    }
    DoDataExchange();
    return true;
}

void Dialog::focusFirstTabStop() {
    for (const auto& [control, widget] : ordered_) {
        if ((control->style & cs::kTabStop) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Dialog::destroy() {
    if (created_) OnDestroy();
    created_ = false;
    timers_.stopAll();
    items_.clear();
    ordered_.clear();
    systemMenu_.reset();
    window_.reset();
}

void Dialog::handleEnter() {
    QWidget* focus = window_ ? window_->focusWidget() : nullptr;
    if (auto* button = dynamic_cast<QPushButton*>(focus)) {
        // The focused push button is the default one while it has the focus.
        button->click();
        return;
    }
    sendCommand(defaultButtonId(), BN_CLICKED);
}

int Dialog::defaultButtonId() const {
    for (const auto& control : template_.controls) {
        if (control.kind == ControlKind::PushButton && (control.style & cs::kDefaultButton)) {
            return control.id;
        }
    }
    return IDOK;
}

void Dialog::sendCommand(int id, int code) {
    if (OnCommand(id, code)) return;
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
    } else if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
    } else if (Application* app = Application::current(); app && code == BN_CLICKED) {
        app->routeCommand(id);
    }
}

void Dialog::sendHScroll(int scrollBarId, int code, int thumbPosition) {
    OnHScroll(code, thumbPosition, scrollBarId);
}

void Dialog::OnSysCommand(unsigned id, long /*lParam*/) {
    if (!window_) return;
    switch (id & kSysCommandMask) {
        case SC_CLOSE:
            sendCommand(IDCANCEL, BN_CLICKED);
            break;
        case SC_MINIMIZE:
            window_->showMinimized();
            break;
        case SC_RESTORE:
            window_->showNormal();
            break;
        default:
            break;
    }
}

void Dialog::OnIconEraseBkgnd(PaintContext& dc) {
    dc.painter().fillRect(clientRect(), window_->palette().color(QPalette::Window));
}

// --- Controls by id ---

void Dialog::setItemText(int id, std::string_view text) {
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

void Dialog::setCaption(std::string_view text) {
    if (window_) window_->setWindowTitle(toQString(text));
}

std::string Dialog::caption() const {
    return window_ ? window_->windowTitle().toStdString() : std::string();
}

void Dialog::enableItem(int id, bool enable) {
    QWidget* w = item(id);
    if (!w) return;
    // A control disabled while it has the focus keeps it on Windows, so no
    // other control lights up; Qt would pass it on to the next control.
    QWidget* top = window();
    if (!enable && top && top->focusWidget() == w) top->setFocus(Qt::OtherFocusReason);
    w->setEnabled(enable);
}

bool Dialog::isItemEnabled(int id) const {
    QWidget* w = item(id);
    return w && w->isEnabled();
}

void Dialog::checkRadioButton(int first, int last, int checkId) {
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
    button->setChecked(state == BST_CHECKED);
    if (group) group->setExclusive(true);
}

int Dialog::isButtonChecked(int id) const {
    auto* button = dynamic_cast<QAbstractButton*>(item(id));
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

ComboBox* Dialog::comboBox(int id) const { return dynamic_cast<ComboBox*>(item(id)); }
ListCtrl* Dialog::listCtrl(int id) const { return dynamic_cast<ListCtrl*>(item(id)); }
ScrollBar* Dialog::scrollBar(int id) const { return dynamic_cast<ScrollBar*>(item(id)); }
ColourPatch* Dialog::colourPatch(int id) const { return dynamic_cast<ColourPatch*>(item(id)); }

int Dialog::comboSetCurSel(int id, int pos) {
    ComboBox* combo = comboBox(id);
    return combo ? combo->setCurSel(pos) : CB_ERR;
}

int Dialog::comboGetCurSel(int id) const {
    ComboBox* combo = comboBox(id);
    return combo ? combo->curSel() : CB_ERR;
}

void Dialog::comboResetContent(int id) {
    if (ComboBox* combo = comboBox(id)) combo->resetContent();
}

int Dialog::comboAddString(int id, std::string_view text) {
    ComboBox* combo = comboBox(id);
    return combo ? combo->addString(text) : CB_ERR;
}

int Dialog::comboCount(int id) const {
    ComboBox* combo = comboBox(id);
    return combo ? combo->count() : 0;
}

std::string Dialog::comboEntry(int id, int pos) const {
    ComboBox* combo = comboBox(id);
    return combo ? combo->entry(pos) : std::string();
}

int Dialog::listInsertColumn(int id, int col, std::string_view heading, ColumnAlign align,
                             int width) {
    ListCtrl* list = listCtrl(id);
    return list ? list->insertColumn(col, heading, align, width) : -1;
}

int Dialog::listInsertItem(int id, int pos, std::string_view text) {
    ListCtrl* list = listCtrl(id);
    return list ? list->insertItem(pos, text) : -1;
}

bool Dialog::listSetItemText(int id, int row, int col, std::string_view text) {
    ListCtrl* list = listCtrl(id);
    return list && list->setItemText(row, col, text);
}

void Dialog::listDeleteAllItems(int id) {
    if (ListCtrl* list = listCtrl(id)) list->deleteAllItems();
}

int Dialog::listItemCount(int id) const {
    ListCtrl* list = listCtrl(id);
    return list ? list->itemCount() : 0;
}

std::string Dialog::listItemText(int id, int row, int col) const {
    ListCtrl* list = listCtrl(id);
    return list ? list->itemText(row, col) : std::string();
}

void Dialog::setScrollRange(int id, int min, int max) {
    if (ScrollBar* bar = scrollBar(id)) bar->setScrollRange(min, max);
}

int Dialog::setScrollPos(int id, int pos) {
    ScrollBar* bar = scrollBar(id);
    return bar ? bar->setScrollPos(pos) : 0;
}

int Dialog::scrollPos(int id) const {
    ScrollBar* bar = scrollBar(id);
    return bar ? bar->scrollPos() : 0;
}

std::pair<int, int> Dialog::scrollRange(int id) const {
    ScrollBar* bar = scrollBar(id);
    return bar ? std::pair{bar->rangeMin(), bar->rangeMax()} : std::pair{0, 0};
}

void Dialog::fillSolid(int id, COLORREF colour) {
    if (ColourPatch* patch = colourPatch(id)) patch->fillSolid(colour);
}

std::optional<COLORREF> Dialog::patchColour(int id) const {
    ColourPatch* patch = colourPatch(id);
    if (!patch || !patch->filledColour()) return std::nullopt;
    return patch->renderedColour();
}

// --- Timers ---

void Dialog::setTimer(int id, int periodMs) {
    if (window_) timers_.start(id, periodMs);
}

bool Dialog::killTimer(int id) { return timers_.stop(id); }

bool Dialog::isTimerRunning(int id) const { return timers_.isRunning(id); }

std::optional<int> Dialog::timerPeriod(int id) const { return timers_.period(id); }

std::vector<int> Dialog::runningTimers() const { return timers_.running(); }

// --- Focus, icon, system menu ---

std::optional<int> Dialog::focusedItemId() const {
    if (!window_) return std::nullopt;
    for (QWidget* w = window_->focusWidget(); w && w != window_.get(); w = w->parentWidget()) {
        const QVariant id = w->property("tqControlId");
        if (id.isValid()) return id.toInt();
    }
    return std::nullopt;
}

void Dialog::setItemFocus(int id) {
    if (QWidget* w = item(id)) w->setFocus(Qt::OtherFocusReason);
}

void Dialog::setIcon(const QIcon& icon, bool big) {
    (big ? bigIcon_ : smallIcon_) = icon;
    if (!window_) return;
    QIcon combined;
    for (const QIcon* source : {&bigIcon_, &smallIcon_}) {
        for (const QSize& size : source->availableSizes()) combined.addPixmap(source->pixmap(size));
    }
    window_->setWindowIcon(combined);
}

QIcon Dialog::icon(bool big) const { return big ? bigIcon_ : smallIcon_; }

SystemMenu* Dialog::systemMenu() { return systemMenu_.get(); }

std::unique_ptr<QMenu> Dialog::createSystemMenuPopup() {
    if (!systemMenu_) return nullptr;
    return systemMenu_->createPopup(template_.style & ws::kMinimizeBox,
                                    [this](unsigned id) { sendSysCommand(id); });
}

bool Dialog::isIconic() const { return window_ && window_->isMinimized(); }

QRect Dialog::clientRect() const { return window_ ? window_->rect() : QRect(); }

}  // namespace ui
