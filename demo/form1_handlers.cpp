/*
 * Turns button, timer and form events into calls on the board and writes the results back through
 * Form1Controls, so no toolkit is touched here. FormCreate has to run first, since the other
 * handlers use the handle it stores in h_. Button6Click starts the counter that Timer1Timer then
 * reads at each tick, and Button8Click runs the same counter in its other mode.
 */
#include "form1_handlers.h"

#include <string>
#include <utility>

#include "c_format.h"
#include "frequency_wait.h"
#include "scaling.h"
#include "tq560_contract.h"

namespace tq560 {
namespace {

// Every sample is taken single-ended in the -5..+5 V range.
constexpr std::int32_t kAdRange = 2;
constexpr std::int32_t kAdMode = 0;

constexpr std::int32_t kDoWord = 0xAA55;
// 4.999 V on output 0 in the 0..+10 V range.
constexpr std::int32_t kDa0Code = 2047;
constexpr std::int32_t kDaRange0To10V = 0;

constexpr std::int32_t kCountEvents = 0;
constexpr std::int32_t kMeasureFrequency = 1;

}  // namespace

Form1Handlers::Form1Handlers(Device& device, Form1Controls& form, MonotonicClock now)
    : device_(device), form_(form), now_(std::move(now)) {
    // An empty clock is replaced here, so Button8Click can call now_ without a check.
    if (!now_) now_ = systemMonotonicClock();
}

void Form1Handlers::FormCreate() {
    h_ = device_.TQ560_OpenDevice(0);
    if (h_ != -1) {
        form_.setCaption(std::string("TQ560 Testing Program ") + kMakersMark +
                         "     Device Open OK!");
        return;
    }
    form_.setCaption("Device Open Eorror!");
    form_.beep();
    // After a failed open h_ is -1; with the buttons disabled and the timer stopped, the user
    // cannot start board calls on it.
    for (int button = 1; button <= 8; ++button) form_.setButtonEnabled(button, false);
    form_.setTimer1Enabled(false);
}

// The handle goes back even when the open failed: the library accepts -1.
void Form1Handlers::Formdestroy() { device_.TQ560_CloseDevice(h_); }

void Form1Handlers::showCodes(const Codes& code) {
    form_.clearMemo();
    for (int c = 0; c < kChannels; ++c) {
        const std::int32_t value = code[static_cast<std::size_t>(c)];
        // The conversion takes the same range constant as the sampling, so both must change
        // together; %.0f rounds to whole millivolts.
        form_.appendMemoLine(cformat("ch%d      data:%d      v:%.0fmv", c, value,
                                     adCodeToMillivolts(value, kAdRange)));
    }
}

void Form1Handlers::Button1Click() {
    Codes code{};
    for (int c = 0; c < kChannels; ++c) {
        code[static_cast<std::size_t>(c)] = device_.TQ560_AD(h_, c, kAdRange, kAdMode, kAdArg5);
    }
    showCodes(code);
}

// A failed scan leaves the zeros in place: they are what gets shown.
void Form1Handlers::Button2Click() {
    Codes code{};
    // The call fills code through a bare pointer; channels 0 to 15 match its 16 elements.
    device_.TQ560_AD_Scan(h_, 0, kChannels - 1, kAdRange, kAdMode, code.data());
    showCodes(code);
}

void Form1Handlers::Button3Click() {
    const std::int32_t w = device_.TQ560_DI(h_);
    // At least two hex digits are shown: 5 gives DI=05H, and 0x1A3 gives DI=1A3H.
    form_.setEditText(1, cformat("DI=%02XH", w));
}

void Form1Handlers::Button4Click() { device_.TQ560_DO(h_, kDoWord); }

void Form1Handlers::Button5Click() {
    device_.TQ560_DA_Mode(h_, kDaRange0To10V, kDaRange0To10V);
    device_.TQ560_DA_Data(h_, 0, kDa0Code);
}

void Form1Handlers::Button6Click() {
    device_.TQ560_CNT_RUN(h_, kCountEvents);
    // The counter is already running when the timer starts, so the first tick has a count to read.
    form_.setTimer1Enabled(true);
}

// The board keeps counting; only the display stops.
void Form1Handlers::Button7Click() { form_.setTimer1Enabled(false); }

void Form1Handlers::Button8Click() {
    device_.TQ560_CNT_RUN(h_, kMeasureFrequency);
    // The handler stays in this call until a reading arrives or the time limit ends it.
    const auto result = waitForFrequency(device_, h_, now_, now_());
    if (result.timedOut) {
        form_.setEditText(3, "Timeout!");
        return;
    }
    const std::int32_t r = result.reading;
    form_.setEditText(3, r < 0 ? std::string("verflow!") : cformat("%dHz", r));
}

void Form1Handlers::Timer1Timer() {
    std::int32_t state = 0;
    const std::int32_t r = device_.TQ560_CNT_RD(h_, &state);
    // A negative reading stands for overflow; others are shown in decimal.
    form_.setEditText(2, r < 0 ? std::string("Overflow!") : cformat("%d", r));
}

}  // namespace tq560
