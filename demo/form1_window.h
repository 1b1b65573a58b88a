// What a replay of Form1's steps, and the tests that drive the form, need of
// it on either toolkit: its buttons as the user clicks them, Timer1, and the
// texts the user reads.
#pragma once

#include <string>

#include "native.h"

namespace tq560 {

class Form1Window {
public:
    virtual ui::NativeWindow formWindow() const = 0;
    // Button1 is 1.
    virtual ui::NativeWindow buttonWindow(int button) const = 0;
    virtual bool isButtonEnabled(int button) const = 0;
    virtual bool isTimer1Running() const = 0;
    // One tick of Timer1 while it runs, as its own would be.
    virtual void tickTimer1() = 0;

    virtual std::string captionText() const = 0;
    // Edit1 is 1.
    virtual std::string editText(int edit) const = 0;
    // The memo's lines, one line feed after each.
    virtual std::string memoText() const = 0;

protected:
    ~Form1Window() = default;
};

}  // namespace tq560
