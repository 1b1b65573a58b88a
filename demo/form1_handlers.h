// Form1's event handlers, written once against the few operations they need
// from the form toolkit, so that the Qt form and the Win32 form run the very
// same code and differ only in how they build their controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "device.h"
#include "monotonic_clock.h"

namespace tq560 {

// Stands between "TQ560 Testing Program" and "Device Open OK!" in the caption.
inline constexpr const char* kMakersMark = "TQ Lab 2026";

// Period of Timer1, the running count display.
inline constexpr int kTimer1PeriodMs = 100;

// What the handlers do to the form. Buttons are numbered 1 to 8 and edit
// boxes 1 to 3, as their names are.
class Form1Controls {
public:
    virtual void setCaption(const std::string& text) = 0;
    virtual void setEditText(int edit, const std::string& text) = 0;
    virtual void setButtonEnabled(int button, bool enabled) = 0;
    virtual void setTimer1Enabled(bool enabled) = 0;
    virtual void clearMemo() = 0;
    virtual void appendMemoLine(const std::string& line) = 0;
    // The system's default beep.
    virtual void beep() = 0;

protected:
    ~Form1Controls() = default;
};

class Form1Handlers {
public:
    // `now` (empty: the steady clock) is read only by the frequency
    // measurement's time limit.
    Form1Handlers(Device& device, Form1Controls& form, MonotonicClock now);

    void FormCreate();
    void Formdestroy();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Timer1Timer();

private:
    static constexpr int kChannels = 16;
    using Codes = std::array<std::int32_t, kChannels>;

    void showCodes(const Codes& code);

    Device& device_;
    Form1Controls& form_;
    MonotonicClock now_;
    std::int32_t h_ = -1;
};

}  // namespace tq560
