/*
 * Builds the form from Qt widgets at fixed positions and connects their signals to the shared
 * handlers. A click or tick is first noted as a user step, then passed to handlers_, which drives
 * the board and answers through the setters at the end. The widgets and the timer must exist
 * before FormCreate runs, because it already calls those setters. The read-only accessors and
 * tickTimer1 serve replays and tests.
 */
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <iterator>
#include <string>
#include <utility>

#include "form1_steps.h"
#include "steps.h"

namespace tq560 {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QPushButton* makeButton(QWidget* form, const char* name, const char* caption, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    return button;
}

// The board and the code fill the edit boxes; the user only reads them.
QLineEdit* makeEdit(QWidget* form, const char* name, int left, int top) {
    // The box starts with a single space, which stays until a handler first sets its text.
    auto* edit = new QLineEdit(QStringLiteral(" "), form);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 121, 21);
    edit->setReadOnly(true);
    return edit;
}

QFont formFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // The second family is the fallback where the first is not installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

}  // namespace

// The clock is taken from hooks_, not from the parameter, which has been moved from by then;
// hooks_ must therefore be declared before handlers_. The handlers keep a reference to this form
// as their Form1Controls.
TForm1::TForm1(Device& device, FormHooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)), handlers_(device, *this, hooks_.now) {
    // Filled in before FormCreate, which beeps when the board does not open.
    if (!hooks_.beep) hooks_.beep = [] { QApplication::beep(); };

    setObjectName(QStringLiteral("Form1"));
    // A first title only: FormCreate replaces it whether or not the board opens.
    setWindowTitle(QStringLiteral("Form1"));
    move(244, 147);
    resize(514, 326);
    setFont(formFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    // Without this, a form placed inside a parent widget would not paint the background colour set
    // above.
    setAutoFillBackground(true);

    memo1 = new QPlainTextEdit(this);
    memo1->setObjectName(QStringLiteral("memo1"));
    memo1->setGeometry(8, 8, 225, 281);
    memo1->setReadOnly(true);

    Button1 = makeButton(this, "Button1", "SAM +/-5V", 256, 16, 89, 25);
    Button2 = makeButton(this, "Button2", "SAMScan +/-5V", 256, 40, 89, 25);
    Button3 = makeButton(this, "Button3", "DI", 256, 88, 91, 25);
    Edit1 = makeEdit(this, "Edit1", 368, 96);
    Button4 = makeButton(this, "Button4", "SetDO=aa55h", 256, 112, 91, 25);
    Button5 = makeButton(this, "Button5", "DA0=5V", 256, 152, 91, 25);
    Button6 = makeButton(this, "Button6", "Start Count", 256, 192, 91, 25);
    Edit2 = makeEdit(this, "Edit2", 368, 192);
    Button7 = makeButton(this, "Button7", "Stop Count", 256, 216, 91, 25);
    Button8 = makeButton(this, "Button8", "Freq", 256, 256, 91, 25);
    Edit3 = makeEdit(this, "Edit3", 368, 256);

    QWidget* const tabOrder[] = {Button1, Button2, Button3, Button4, Button5, Button6,
                                 Button7, Button8, Edit1,   Edit2,   Edit3,   memo1};
    // setTabOrder links just two widgets, so the chain is built pair by pair: Button1 to Button2
    // first, Edit3 to memo1 last. This puts the edit boxes after all the buttons, although they
    // are created among them.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets the period without starting the timer; Button6Click does that through setTimer1Enabled.
    Timer1->setInterval(kTimer1PeriodMs);

    // Giving this as the context object ends the connection together with the form.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(Button6); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(Button7); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(Button8); });
    // While a replay plays the recorded ticks, the timer's own are held.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (!ui::steps::timersHeld()) Timer1Timer(Timer1);
    });

    // Comes last, since it may disable the buttons and stop the timer created above.
    FormCreate(this);
}

// The board is closed while the child widgets and handlers_ still exist; the device must outlive
// the form.
TForm1::~TForm1() { Formdestroy(this); }

void TForm1::FormCreate(QObject* /*Sender*/) { handlers_.FormCreate(); }
void TForm1::Formdestroy(QObject* /*Sender*/) { handlers_.Formdestroy(); }
// The step is noted before the board is used, so it is reported ahead of anything the handler
// does. The other click methods keep the same order.
void TForm1::Button1Click(QObject* /*Sender*/) {
    noteClick(1, Button1->text().toStdString());
    handlers_.Button1Click();
}
void TForm1::Button2Click(QObject* /*Sender*/) {
    noteClick(2, Button2->text().toStdString());
    handlers_.Button2Click();
}
void TForm1::Button3Click(QObject* /*Sender*/) {
    noteClick(3, Button3->text().toStdString());
    handlers_.Button3Click();
}
void TForm1::Button4Click(QObject* /*Sender*/) {
    noteClick(4, Button4->text().toStdString());
    handlers_.Button4Click();
}
void TForm1::Button5Click(QObject* /*Sender*/) {
    noteClick(5, Button5->text().toStdString());
    handlers_.Button5Click();
}
void TForm1::Button6Click(QObject* /*Sender*/) {
    noteClick(6, Button6->text().toStdString());
    handlers_.Button6Click();
}
void TForm1::Button7Click(QObject* /*Sender*/) {
    noteClick(7, Button7->text().toStdString());
    handlers_.Button7Click();
}
// Noting first matters most here, as the handler returns only when the frequency wait is over.
void TForm1::Button8Click(QObject* /*Sender*/) {
    noteClick(8, Button8->text().toStdString());
    handlers_.Button8Click();
}
void TForm1::Timer1Timer(QObject* /*Sender*/) {
    noteTimer1Tick();
    handlers_.Timer1Timer();
}

// Reached by the user's close box and by a replayed close alike. The board stays open until the
// destructor runs.
void TForm1::closeEvent(QCloseEvent* event) {
    noteClose();
    QWidget::closeEvent(event);
}

// Takes 1 to 8 and does not check it: button 1 is index 0, button 8 is index 7. Form1Stage tests
// the range before it asks.
QPushButton* TForm1::button(int number) const {
    QPushButton* const buttons[] = {Button1, Button2, Button3, Button4,
                                    Button5, Button6, Button7, Button8};
    return buttons[number - 1];
}

// The method is const but the native window type takes a widget that can be changed, hence the
// cast.
ui::NativeWindow TForm1::formWindow() const { return const_cast<TForm1*>(this); }
ui::NativeWindow TForm1::buttonWindow(int number) const { return button(number); }
bool TForm1::isButtonEnabled(int number) const { return button(number)->isEnabled(); }
bool TForm1::isTimer1Running() const { return Timer1->isActive(); }

// Calls Timer1Timer directly, past the timersHeld test in the timeout connection, so a replayed
// tick gets through while the timer's own are held.
void TForm1::tickTimer1() {
    if (Timer1->isActive()) Timer1Timer(Timer1);
}

std::string TForm1::captionText() const { return windowTitle().toStdString(); }

std::string TForm1::editText(int edit) const {
    const QLineEdit* const edits[] = {Edit1, Edit2, Edit3};
    return edits[edit - 1]->text().toStdString();
}

// toPlainText puts line feeds only between lines, so the last one is added here: two lines a and b
// give "a\nb\n". An empty memo stays an empty string.
std::string TForm1::memoText() const {
    std::string text = memo1->toPlainText().toStdString();
    if (!text.empty()) text += '\n';
    return text;
}

void TForm1::setCaption(const std::string& text) { setWindowTitle(qs(text)); }

void TForm1::setEditText(int edit, const std::string& text) {
    QLineEdit* const edits[] = {Edit1, Edit2, Edit3};
    edits[edit - 1]->setText(qs(text));
}

void TForm1::setButtonEnabled(int number, bool enabled) { button(number)->setEnabled(enabled); }

// Starting a timer that already runs restarts its period, so a second Start Count click puts the
// next tick a full 100 ms away.
void TForm1::setTimer1Enabled(bool enabled) {
    if (enabled) {
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void TForm1::clearMemo() { memo1->clear(); }
// Each call adds a paragraph of its own, so the line needs no line feed.
void TForm1::appendMemoLine(const std::string& line) { memo1->appendPlainText(qs(line)); }
// Never empty here, because the constructor supplies a default.
void TForm1::beep() { hooks_.beep(); }

}  // namespace tq560
