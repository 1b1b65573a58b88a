/*
 * Builds the Qt form, opens the board and turns button clicks into board calls. A click reaches
 * its handler through a lambda, the handler calls device_ with the handle h_, and the result is
 * formatted into the memo or an edit box. Timer1 refreshes the count display between Start Count
 * and Stop Count. The widgets and hooks must be ready before FormCreate runs, and the board is
 * closed before the widgets are destroyed. When the open fails the buttons are disabled, so no
 * click can start a board call.
 */
#include "form1.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <iterator>
#include <string>
#include <utility>

#include "c_format.h"
#include "frequency_wait.h"
#include "scaling.h"

namespace tq560 {
namespace {

// At 100 ms the count display is refreshed about ten times a second.
constexpr int kTimerPeriodMs = 100;

// Every sample is taken single-ended in the -5..+5 V range.
constexpr std::int32_t kAdRange = 2;
constexpr std::int32_t kAdMode = 0;
constexpr std::int32_t kAdArg5 = 10;

// In binary 1010101001010101. Button4's caption names the same value, so the two must change
// together.
constexpr std::int32_t kDoWord = 0xAA55;
// 4.999 V on output 0 in the 0..+10 V range.
constexpr std::int32_t kDa0Code = 2047;
constexpr std::int32_t kDaRange0To10V = 0;

// The run mode given to TQ560_CNT_RUN decides what the next TQ560_CNT_RD readings mean: a number
// of events or a frequency in Hz.
constexpr std::int32_t kCountEvents = 0;
constexpr std::int32_t kMeasureFrequency = 1;

// Reads the bytes as UTF-8, as QString::fromStdString does.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The form becomes the button's parent and so deletes it. Position and size are fixed pixels, as
// no layout manages these controls.
QPushButton* makeButton(QWidget* form, const char* name, const char* caption, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    return button;
}

// The board and the code fill the edit boxes; the user only reads them.
QLineEdit* makeEdit(QWidget* form, const char* name, int left, int top) {
    auto* edit = new QLineEdit(QStringLiteral(" "), form);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 121, 21);
    edit->setReadOnly(true);
    return edit;
}

// The second family is used where the first is not installed, and the style hint steers Qt to a
// sans serif font if neither is.
QFont formFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

}  // namespace

TForm1::TForm1(Device& device, FormHooks hooks, QWidget* parent)
    : QWidget(parent), device_(device), hooks_(std::move(hooks)) {
    // Empty hooks are filled before FormCreate runs, because a failed open calls beep at once and
    // calling an empty std::function throws.
    if (!hooks_.beep) hooks_.beep = [] { QApplication::beep(); };
    if (!hooks_.now) hooks_.now = systemMonotonicClock();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    move(244, 147);
    resize(514, 326);
    setFont(formFont());
    QPalette pal = palette();
    // The window background takes the button colour of the current palette, so it follows the
    // user's colour scheme.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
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

    // Qt would otherwise tab in order of creation, starting with the memo. Each step links one
    // pair, from Button1 and Button2 to Edit3 and memo1, which puts the buttons first and the memo
    // last.
    QWidget* const tabOrder[] = {Button1, Button2, Button3, Button4, Button5, Button6,
                                 Button7, Button8, Edit1,   Edit2,   Edit3,   memo1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    // Only the period is set here; the timer stays idle until Button6Click starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerPeriodMs);

    // Giving the form as context object ends these connections with the form, so no lambda runs on
    // a destroyed one.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(Button6); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(Button7); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(Button8); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    // Comes last because a failed open disables the buttons and stops Timer1, which must exist by
    // then. It also replaces the caption set above.
    FormCreate(this);
}

// This body runs before QWidget deletes the children, and device_ must still be alive at that
// point.
TForm1::~TForm1() { Formdestroy(this); }

std::array<QPushButton*, 8> TForm1::buttons() const {
    return {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8};
}

// Success leaves the buttons enabled as they were built, so only the failure path has to touch
// them.
void TForm1::FormCreate(QObject* /*Sender*/) {
    h_ = device_.TQ560_OpenDevice(0);
    if (h_ != -1) {
        setWindowTitle(
            qs(std::string("TQ560 Testing Program ") + kMakersMark + "     Device Open OK!"));
        return;
    }
    setWindowTitle(QStringLiteral("Device Open Eorror!"));
    hooks_.beep();
    for (QPushButton* button : buttons()) button->setEnabled(false);
    Timer1->stop();
}

// The handle goes back even when the open failed: the library accepts -1.
void TForm1::Formdestroy(QObject* /*Sender*/) { device_.TQ560_CloseDevice(h_); }

// Clearing first means the memo holds just the latest 16 channels. The conversion uses the range
// the samples were taken in, and %.0f rounds to whole millivolts, so 1234.6 shows as 1235.
void TForm1::showCodes(const Codes& code) {
    memo1->clear();
    for (int c = 0; c < kChannels; ++c) {
        const std::int32_t value = code[static_cast<std::size_t>(c)];
        memo1->appendPlainText(qs(cformat("ch%d      data:%d      v:%.0fmv", c, value,
                                          adCodeToMillivolts(value, kAdRange))));
    }
}

// Makes 16 separate conversions, one per channel, and shows them only when the last is done.
void TForm1::Button1Click(QObject* /*Sender*/) {
    Codes code{};
    for (int c = 0; c < kChannels; ++c) {
        code[static_cast<std::size_t>(c)] = device_.TQ560_AD(h_, c, kAdRange, kAdMode, kAdArg5);
    }
    showCodes(code);
}

// A failed scan leaves the zeros in place: they are what gets shown.
void TForm1::Button2Click(QObject* /*Sender*/) {
    Codes code{};
    // The last channel is included, so 0 to 15 fills exactly the 16 elements of code.
    device_.TQ560_AD_Scan(h_, 0, kChannels - 1, kAdRange, kAdMode, code.data());
    showCodes(code);
}

void TForm1::Button3Click(QObject* /*Sender*/) {
    const std::int32_t w = device_.TQ560_DI(h_);
    // At least two hex digits are shown: 5 gives DI=05H and 0xAA55 gives DI=AA55H.
    Edit1->setText(qs(cformat("DI=%02XH", w)));
}

void TForm1::Button4Click(QObject* /*Sender*/) { device_.TQ560_DO(h_, kDoWord); }

// The range goes first, as it decides the voltage a code stands for. With 4095 as full scale, 2047
// / 4095 * 10 V is about 4.999 V.
void TForm1::Button5Click(QObject* /*Sender*/) {
    device_.TQ560_DA_Mode(h_, kDaRange0To10V, kDaRange0To10V);
    device_.TQ560_DA_Data(h_, 0, kDa0Code);
}

// Counting starts before the timer, so the first display, one period later, already belongs to
// this run.
void TForm1::Button6Click(QObject* /*Sender*/) {
    device_.TQ560_CNT_RUN(h_, kCountEvents);
    Timer1->start();
}

// The board keeps counting; only the display stops.
void TForm1::Button7Click(QObject* /*Sender*/) { Timer1->stop(); }

void TForm1::Button8Click(QObject* /*Sender*/) {
    device_.TQ560_CNT_RUN(h_, kMeasureFrequency);
    // The clock is read after the measurement has started, so the time limit runs from there. The
    // wait happens inside the click handler, and the form handles no other click until it returns.
    const auto result = waitForFrequency(device_, h_, hooks_.now, hooks_.now());
    if (result.timedOut) {
        Edit3->setText(QStringLiteral("Timeout!"));
        return;
    }
    // The timeout has been dealt with above, so the sign is tested only on a finished measurement.
    // A reading of 1000 shows as 1000Hz.
    const std::int32_t r = result.reading;
    Edit3->setText(r < 0 ? QStringLiteral("verflow!") : qs(cformat("%dHz", r)));
}

// The call needs somewhere to put the timer state, which is not shown here. A negative count is
// displayed as an overflow, and the timer keeps running, so the next tick reads again.
void TForm1::Timer1Timer(QObject* /*Sender*/) {
    std::int32_t state = 0;
    const std::int32_t r = device_.TQ560_CNT_RD(h_, &state);
    Edit2->setText(r < 0 ? QStringLiteral("Overflow!") : qs(cformat("%d", r)));
}

}  // namespace tq560
