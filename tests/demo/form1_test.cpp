/*
 * Drives the demo window with simulated mouse clicks against a fake board and checks two things:
 * the exact board calls a click causes and the text the controls show afterwards. The fixture
 * gives the form a beep counter and a clock that moves when the counter is read, so the frequency
 * time limit needs no real waiting. Tests fill in the board's answers, open the form, click, and
 * compare; those about counting also use the form's real 100 ms timer or call its handler
 * directly. The last test attaches a steps session and checks what the form reports through it.
 */
#include "form1.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fake_device.h"
#include "form1_steps.h"
#include "steps_session.h"

namespace tq560 {
namespace {

using namespace std::chrono_literals;
using test::FakeDevice;
using Strings = std::vector<std::string>;

class DemoForm : public ::testing::Test {
protected:
    // The clock moves before the test's own hook runs, so that hook sees the time as it is after
    // the reading. The rfind with position 0 is a test for the prefix.
    void SetUp() override {
        board.onCall = [this](const std::string& call) {
            if (call.rfind("TQ560_CNT_RD", 0) == 0) clock += readDuration;
            if (onCall) onCall(call);
        };
    }

    void open() {
        FormHooks hooks;
        hooks.beep = [this] { ++beeps; };
        hooks.now = [this] { return clock; };
        form = std::make_unique<TForm1>(board, hooks);
        form->show();
    }

    // Opens the board, then forgets the open so a test sees only its own calls.
    void openAndClear() {
        open();
        board.calls.clear();
    }

    // A disabled button ignores this click, which the test without a board relies on.
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::string text(const QLineEdit* edit) const { return edit->text().toStdString(); }

    // An empty memo gives one empty string, not an empty list. A newline after the last line would
    // give an extra entry, so comparing with sixteen lines also rules that out.
    Strings memoLines() const {
        Strings lines;
        for (const QString& line : form->memo1->toPlainText().split(QLatin1Char('\n'))) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }

    // The form is declared last and so destroyed first. Its destructor still closes the device,
    // which needs the board and the hook to be alive.
    FakeDevice board;
    std::function<void(const std::string&)> onCall;
    FormHooks::Clock::time_point clock{};
    FormHooks::Clock::duration readDuration{0};
    int beeps = 0;
    std::unique_ptr<TForm1> form;
};

Strings repeated(const std::string& call, int times) { return Strings(std::size_t(times), call); }

TEST_F(DemoForm, ControlsStandWhereTheFormPutsThem) {
    open();
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_STREQ(form->metaObject()->className(), "tq560::TForm1");
    EXPECT_EQ(form->pos(), QPoint(244, 147));
    EXPECT_EQ(form->size(), QSize(514, 326));
    EXPECT_EQ(form->font().families().value(0), "MS Sans Serif");
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_TRUE(form->autoFillBackground());
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));

    struct Row {
        const char* name;
        const char* kind;
        const char* text;
        QRect geometry;
    };
    // The edit fields start with a single space, not empty; the output button test relies on this
    // to see that nothing was written.
    const Row rows[] = {
        {"memo1", "QPlainTextEdit", "", {8, 8, 225, 281}},
        {"Button1", "QPushButton", "SAM +/-5V", {256, 16, 89, 25}},
        {"Button2", "QPushButton", "SAMScan +/-5V", {256, 40, 89, 25}},
        {"Button3", "QPushButton", "DI", {256, 88, 91, 25}},
        {"Edit1", "QLineEdit", " ", {368, 96, 121, 21}},
        {"Button4", "QPushButton", "SetDO=aa55h", {256, 112, 91, 25}},
        {"Button5", "QPushButton", "DA0=5V", {256, 152, 91, 25}},
        {"Button6", "QPushButton", "Start Count", {256, 192, 91, 25}},
        {"Edit2", "QLineEdit", " ", {368, 192, 121, 21}},
        {"Button7", "QPushButton", "Stop Count", {256, 216, 91, 25}},
        {"Button8", "QPushButton", "Freq", {256, 256, 91, 25}},
        {"Edit3", "QLineEdit", " ", {368, 256, 121, 21}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(row.kind));
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_TRUE(widget->isEnabled());
        QString shown;
        if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            shown = edit->text();
            EXPECT_TRUE(edit->isReadOnly());
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            shown = memo->toPlainText();
            EXPECT_TRUE(memo->isReadOnly());
        }
        EXPECT_EQ(shown.toStdString(), row.text);
    }

    const Strings tabbed = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                            "Button7", "Button8", "Edit1",   "Edit2",   "Edit3",   "memo1"};
    // The focus chain is a ring that also holds widgets outside this list, such as the form
    // itself. The walk starts at Button1, keeps the listed names and stops when it is back at
    // Button1.
    Strings order;
    QWidget* w = form->Button1;
    do {
        const std::string name = w->objectName().toStdString();
        if (std::find(tabbed.begin(), tabbed.end(), name) != tabbed.end()) order.push_back(name);
        w = w->nextInFocusChain();
    } while (w != form->Button1);
    EXPECT_EQ(order, tabbed);

    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_FALSE(form->Timer1->isSingleShot());
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(DemoForm, OpenBoardNamesItselfInTheCaptionAndIsClosedOnDestroy) {
    open();
    EXPECT_EQ(form->windowTitle(), "TQ560 Testing Program TQ Lab 2026     Device Open OK!");
    EXPECT_EQ(beeps, 0);
    for (QPushButton* b : {form->Button1, form->Button2, form->Button3, form->Button4,
                           form->Button5, form->Button6, form->Button7, form->Button8}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    form.reset();
    EXPECT_EQ(board.calls, (Strings{"TQ560_OpenDevice(0)", "TQ560_CloseDevice(7)"}));
}

// The clicks on the disabled buttons are checked at the end: the call list holds the open and the
// close alone. The close is made with the failed handle, -1, as well.
TEST_F(DemoForm, WithoutBoardEveryButtonIsDisabledAndMinusOneIsClosed) {
    board.openResult = -1;
    open();
    EXPECT_EQ(form->windowTitle(), "Device Open Eorror!");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(form->Timer1->isActive());
    for (QPushButton* b : {form->Button1, form->Button2, form->Button3, form->Button4,
                           form->Button5, form->Button6, form->Button7, form->Button8}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isEnabled());
        click(b);
    }
    EXPECT_TRUE(form->memo1->isEnabled());
    for (QLineEdit* e : {form->Edit1, form->Edit2, form->Edit3}) EXPECT_TRUE(e->isEnabled());

    form.reset();
    EXPECT_EQ(board.calls, (Strings{"TQ560_OpenDevice(0)", "TQ560_CloseDevice(-1)"}));
}

// Codes with the millivolts they show in -5..+5 V, channel by channel; the
// last two rows are codes no 12-bit board gives, which still show as numbers.
struct CodeRow {
    std::int32_t code;
    const char* millivolts;
};
constexpr CodeRow kCodes[16] = {
    {0, "-5000"}, {4095, "4998"},  {2047, "-2"},   {2049, "2"},   {2176, "313"}, {1920, "-313"},
    {2048, "0"},  {1024, "-2500"}, {3072, "2500"}, {2457, "999"}, {1, "-4998"},  {4094, "4995"},
    {2058, "24"}, {2038, "-24"},   {5000, "7207"}, {-1, "-5002"},
};

// Code 0 on channel 0 gives "ch0      data:0      v:-5000mv".
Strings linesFor(const std::array<std::int32_t, 16>& codes, const std::vector<std::string>& mv) {
    Strings lines;
    for (std::size_t c = 0; c < 16; ++c) {
        lines.push_back("ch" + std::to_string(c) + "      data:" + std::to_string(codes[c]) +
                        "      v:" + mv[c] + "mv");
    }
    return lines;
}

// The rows are built before any form exists, so the button is a pointer to member that the test
// applies to its own form.
struct SampleButton {
    const char* name;
    QPushButton* TForm1::*button;
    bool scans;
};

void PrintTo(const SampleButton& b, std::ostream* os) { *os << b.name; }

class DemoFormSampling : public DemoForm, public ::testing::WithParamInterface<SampleButton> {};

// The same codes go into the single-channel and the scan answers, so one body serves both buttons.
// One makes sixteen calls in channel order, the other a single scan over channels 0 to 15, and the
// memo has to come out the same.
TEST_P(DemoFormSampling, ShowsSixteenLinesThatReplaceTheEarlierOnes) {
    const SampleButton& param = GetParam();
    std::array<std::int32_t, 16> codes{};
    std::vector<std::string> mv;
    for (std::size_t c = 0; c < 16; ++c) {
        codes[c] = kCodes[c].code;
        mv.push_back(kCodes[c].millivolts);
    }
    board.adCodes = codes;
    board.scanCodes = codes;
    openAndClear();

    click(form.get()->*param.button);
    Strings expectedCalls;
    if (param.scans) {
        expectedCalls.push_back("TQ560_AD_Scan(7,0,15,2,0,*)");
    } else {
        for (int c = 0; c < 16; ++c) {
            expectedCalls.push_back("TQ560_AD(7," + std::to_string(c) + ",2,0,10)");
        }
    }
    EXPECT_EQ(board.calls, expectedCalls);
    EXPECT_EQ(memoLines(), linesFor(codes, mv));

    // Nothing reaches the memo until the board has given every code.
    const QString before = form->memo1->toPlainText();
    Strings memoChangedDuring;
    onCall = [&](const std::string& call) {
        if (form->memo1->toPlainText() != before) memoChangedDuring.push_back(call);
    };
    codes.fill(2048);
    board.adCodes = codes;
    board.scanCodes = codes;
    click(form.get()->*param.button);
    // The hook refers to locals of this test by reference, so it is removed before they go away;
    // the form makes its closing board call later than that.
    onCall = nullptr;
    EXPECT_EQ(memoChangedDuring, Strings{});
    EXPECT_EQ(memoLines(), linesFor(codes, std::vector<std::string>(16, "0")));
}

INSTANTIATE_TEST_SUITE_P(, DemoFormSampling,
                         ::testing::Values(SampleButton{"Sam", &TForm1::Button1, false},
                                           SampleButton{"SamScan", &TForm1::Button2, true}),
                         [](const ::testing::TestParamInfo<SampleButton>& row) {
                             return std::string(row.param.name);
                         });

// The 3000 the board has ready must not appear. The form does not stop at the failed result but
// shows its zero-filled buffer, and code 0 is -5000 mV.
TEST_F(DemoForm, FailedScanShowsTheUntouchedZeros) {
    board.scanResult = -1;
    board.scanCodes.fill(3000);
    openAndClear();
    click(form->Button2);
    std::array<std::int32_t, 16> zeros{};
    EXPECT_EQ(memoLines(), linesFor(zeros, std::vector<std::string>(16, "-5000")));
}

// Two digits are a minimum, not a fixed width: 5 becomes 05, while 0x0123 keeps three digits and
// gets no leading zero.
TEST_F(DemoForm, DiShowsTheWordInUpperCaseHexWithAtLeastTwoDigits) {
    openAndClear();
    const struct {
        std::int32_t word;
        const char* shown;
    } rows[] = {
        {0x0123, "DI=123H"},
        {0, "DI=00H"},
        {0xAA55, "DI=AA55H"},
        {5, "DI=05H"},
        // A board that returns a negative word: shown as C shows it, no crash.
        {-1, "DI=FFFFFFFFH"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        board.diWord = row.word;
        board.calls.clear();
        click(form->Button3);
        EXPECT_EQ(board.calls, Strings{"TQ560_DI(7)"});
        EXPECT_EQ(text(form->Edit1), row.shown);
    }
}

// 43605 is AA55 in hex, the word on the button's caption. The order of the two analog output calls
// is part of the check: mode first, then data.
TEST_F(DemoForm, OutputButtonsWriteTheBoardAndShowNothing) {
    openAndClear();
    click(form->Button4);
    EXPECT_EQ(board.calls, Strings{"TQ560_DO(7,43605)"});
    board.calls.clear();
    click(form->Button5);
    EXPECT_EQ(board.calls, (Strings{"TQ560_DA_Mode(7,0,0)", "TQ560_DA_Data(7,0,2047)"}));
    for (QLineEdit* e : {form->Edit1, form->Edit2, form->Edit3}) EXPECT_EQ(text(e), " ");
    EXPECT_EQ(form->memo1->toPlainText(), "");
}

// A negative count shows as an overflow for that tick alone. The timer keeps running, so the next
// good reading replaces the message.
TEST_F(DemoForm, CountingShowsEachTickAndRecoversFromOverflow) {
    board.counterReads = {{42, 0}, {-3, 0}, {43, 0}};
    openAndClear();
    click(form->Button6);
    // The click only starts the board and the 100 ms timer; the ticks read.
    EXPECT_EQ(board.calls, Strings{"TQ560_CNT_RUN(7,0)"});
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 100);

    // The ticks as the event loop delivers them: each reads the counter once
    // and shows that reading before the next one reads.
    Strings shownAtRead;
    onCall = [this, &shownAtRead](const std::string& call) {
        if (call.rfind("TQ560_CNT_RD", 0) == 0) shownAtRead.push_back(text(form->Edit2));
    };
    // textChanged is sent when the text differs from the one before, so the three scripted
    // readings have to give three different texts. The spy starts after the click, which changes
    // no text itself.
    QSignalSpy shown(form->Edit2, &QLineEdit::textChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() >= 3; }, 10000)) << shown.count();
    click(form->Button7);
    EXPECT_FALSE(form->Timer1->isActive());
    ASSERT_GE(shown.count(), 3);
    EXPECT_EQ(shown.at(0).at(0).toString(), "42");
    EXPECT_EQ(shown.at(1).at(0).toString(), "Overflow!");
    EXPECT_EQ(shown.at(2).at(0).toString(), "43");
    ASSERT_GE(shownAtRead.size(), 3u);
    // Each read finds the text of the reading before it, which shows that a tick updates the field
    // before the next tick reads.
    EXPECT_EQ(Strings(shownAtRead.begin(), shownAtRead.begin() + 3),
              (Strings{" ", "42", "Overflow!"}));
    EXPECT_EQ(board.calls.front(), "TQ560_CNT_RUN(7,0)");
    // How many ticks fit in before the stop depends on timing, so the test asks that all calls
    // after the start are reads and leaves their number open.
    EXPECT_EQ(Strings(board.calls.begin() + 1, board.calls.end()),
              repeated("TQ560_CNT_RD(7,*)", int(board.calls.size()) - 1));
}

TEST_F(DemoForm, StopCountKeepsTheLastCountAndStartCountRunsTheBoardAgain) {
    board.counterReads = {{17, 0}};
    openAndClear();
    click(form->Button6);
    // Calling the handler directly gives one tick without waiting for the timer.
    form->Timer1Timer(form->Timer1);
    click(form->Button7);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(text(form->Edit2), "17");
    EXPECT_EQ(board.calls, (Strings{"TQ560_CNT_RUN(7,0)", "TQ560_CNT_RD(7,*)"}));

    click(form->Button6);
    EXPECT_TRUE(form->Timer1->isActive());
    // Starting again does not clear the field; the old count stays until the next tick.
    EXPECT_EQ(text(form->Edit2), "17");
    EXPECT_EQ(board.calls.back(), "TQ560_CNT_RUN(7,0)");
}

// A state other than 0 means still measuring, and the value read with it is ignored, even a
// negative one. The reading with state 0 decides: negative is an overflow and 0 is a plain 0Hz,
// unlike in the console walk-through. The clock stands still here, so the time limit plays no
// part.
TEST_F(DemoForm, FreqPollsUntilTheMeasurementEndsAndShowsTheLastReading) {
    const struct {
        const char* name;
        std::deque<FakeDevice::CounterRead> reads;
        const char* shown;
    } rows[] = {
        {"1000 Hz", {{1000, 0}}, "1000Hz"},
        {"nothing at input 15", {{0, 0}}, "0Hz"},
        {"overflow", {{-1, 0}}, "verflow!"},
        {"still measuring twice", {{5, 1}, {-7, 2}, {1000, 0}}, "1000Hz"},
        {"last reading decides", {{-2, 1}, {250, 1}, {-9, 0}}, "verflow!"},
    };
    openAndClear();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        board.counterReads = row.reads;
        board.calls.clear();
        click(form->Button8);
        Strings expected{"TQ560_CNT_RUN(7,1)"};
        for (std::size_t i = 0; i < row.reads.size(); ++i) expected.push_back("TQ560_CNT_RD(7,*)");
        EXPECT_EQ(board.calls, expected);
        EXPECT_EQ(text(form->Edit3), row.shown);
        EXPECT_FALSE(form->Timer1->isActive());
    }
}

// Both displays read the same counter: the click on Freq uses up 60 and shows it in Edit3, and the
// next tick takes 59 into Edit2. The readings can be set after Start Count because that click
// reads nothing.
TEST_F(DemoForm, FreqLeavesARunningCountDisplayRunning) {
    openAndClear();
    click(form->Button6);
    board.counterReads = {{60, 0}, {59, 0}};
    click(form->Button8);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(text(form->Edit3), "60Hz");
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(text(form->Edit2), "59");
}

// At 250 ms a read, the 20th read brings the clock to exactly 5 s, and no 21st is made.
TEST_F(DemoForm, FreqGivesUpAfterFiveSecondsOfABoardThatNeverFinishes) {
    board.counterDefault = {123, 1};
    readDuration = 250ms;
    openAndClear();
    const auto start = clock;
    click(form->Button8);
    EXPECT_EQ(text(form->Edit3), "Timeout!");
    EXPECT_EQ(clock - start, FormHooks::Clock::duration(5s));
    Strings expected{"TQ560_CNT_RUN(7,1)"};
    for (const auto& call : repeated("TQ560_CNT_RD(7,*)", 20)) expected.push_back(call);
    EXPECT_EQ(board.calls, expected);
}

// Nineteen unfinished readings bring the clock to 4.75 s, and the 20th, which is final, to 5 s. It
// still counts, so the state has to be looked at before the elapsed time; the other way round
// would show the timeout.
TEST_F(DemoForm, FreqAcceptsAResultThatArrivesJustBeforeTheLimit) {
    readDuration = 250ms;
    for (int i = 0; i < 19; ++i) board.counterReads.push_back({0, 1});
    board.counterReads.push_back({999, 0});
    openAndClear();
    click(form->Button8);
    EXPECT_EQ(text(form->Edit3), "999Hz");
    EXPECT_EQ(board.count("TQ560_CNT_RD"), 20u);
}

}  // namespace
}  // namespace tq560

namespace tq560 {
namespace {

// The steps the form tells a library that takes them.
std::vector<std::string>& toldSteps() {
    // The step table takes plain functions, which cannot capture a test's locals, so the list is
    // static. It outlives a test and has to be cleared at the start of one that uses it.
    static std::vector<std::string> told;
    return told;
}

// Writes a step as one line, kind, window, control and quoted text, for example: click 1 3 "DI".
void tookStep(const TQ560_Step* step) {
    toldSteps().push_back(std::string(step->kind) + " " + std::to_string(step->window) + " " +
                          std::to_string(step->control) + " \"" + step->text + "\"");
}

const TQ560_StepTable kTakesSteps{kStepTableVersion, tookStep, nullptr, nullptr};

TEST_F(DemoForm, EachClickEachTickOfTimer1AndTheCloseIsAStep) {
    toldSteps().clear();
    board.counterReads = {{42, 0}};
    form = std::make_unique<TForm1>(board);
    form->show();
    // The session is a local and the form a fixture member, so the session ends first and does not
    // outlive the form it was attached to.
    const ui::StepsSession session(BoardSteps(&kTakesSteps), form1Stage(*form));
    click(form->Button3);
    click(form->Button6);
    // The two clicks give two steps, so the wait is for the first tick. More ticks may follow
    // before the stop, which is why later steps are looked up at the back of the list.
    ASSERT_TRUE(QTest::qWaitFor([] { return toldSteps().size() >= 3; }, 10000));
    click(form->Button7);
    ASSERT_GE(toldSteps().size(), 4u);
    EXPECT_EQ(toldSteps()[0], "click 1 3 \"DI\"");
    EXPECT_EQ(toldSteps()[1], "click 1 6 \"Start Count\"");
    EXPECT_EQ(toldSteps()[2], "timer 1 1 \"\"");
    EXPECT_EQ(toldSteps().back(), "click 1 7 \"Stop Count\"");
    form->close();
    EXPECT_EQ(toldSteps().back(), "menu 1 61536 \"\"");
}

}  // namespace
}  // namespace tq560
