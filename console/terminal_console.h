// The console the walk-through runs on in a real terminal, or on whatever
// standard input and output are when they are not one.
#pragma once

#include <memory>

#include "console.h"

namespace tq560 {

class TerminalConsole : public Console {
public:
    // On a terminal, keys are read one at a time without echo until the
    // console is destroyed. Any other input is read byte by byte, one byte a
    // key, and once it has ended every key wait answers Esc at once, so a
    // scripted run always comes to its end.
    TerminalConsole(int inFd, int outFd);
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    bool readsTerminal() const;

    void print(std::string_view text) override;
    int readKey() override;
    // On a Linux virtual console its own tone sounds; elsewhere the bell
    // rings on the terminal (the output when it is one, else the controlling
    // terminal, else none). Either way returns when the tone's length has passed.
    void tone(int frequencyHz, int milliseconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tq560
