// TerminalConsole on Windows: the console when standard input is one, and
// any other input (NUL, a file, a pipe) read byte by byte.
#include "terminal_console.h"

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "getch_keys.h"

namespace tq560 {
namespace {

// A stream without a descriptor (-2, a program started without one) is
// never handed to the runtime, whose newer versions end the program on it.
HANDLE handleOf(int fd) {
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// NUL is a character device like the console, so _isatty cannot tell them
// apart; only a console has a console mode.
bool isConsole(HANDLE h) {
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

}  // namespace

struct TerminalConsole::Impl {
    Impl(int in, int out)
        : input(handleOf(in)),
          outFd(out),
          console(isConsole(input)),
          keys([] { return _getch(); }) {
        // Line feeds go out as CR LF, however the runtime was told to open
        // standard output.
        if (outFd >= 0) _setmode(outFd, _O_TEXT);
    }

    // Raw bytes, not the runtime's text mode: a CR or a Ctrl+Z in the input
    // is a key like any other, as on Linux.
    int readByte() {
        if (ended) return kEscKey;
        unsigned char b = 0;
        DWORD n = 0;
        if (!ReadFile(input, &b, 1, &n, nullptr) || n != 1) {
            ended = true;
            return kEscKey;
        }
        return b;
    }

    HANDLE input;
    int outFd;
    bool console;
    GetchKeys keys;
    bool ended = false;
};

TerminalConsole::TerminalConsole(int inFd, int outFd)
    : impl_(std::make_unique<Impl>(inFd, outFd)) {}
TerminalConsole::TerminalConsole() : TerminalConsole(_fileno(stdin), _fileno(stdout)) {}
TerminalConsole::~TerminalConsole() = default;

bool TerminalConsole::readsTerminal() const { return impl_->console; }

// Unbuffered, so a prompt without a line feed shows at once also in a pipe.
void TerminalConsole::print(std::string_view text) {
    if (impl_->outFd < 0) return;
    while (!text.empty()) {
        const int n = _write(impl_->outFd, text.data(), static_cast<unsigned>(text.size()));
        // Nobody is left to read the output; the program still runs to its end.
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// _getch reads the console without echo and without waiting for Enter.
int TerminalConsole::readKey() {
    return impl_->console ? impl_->keys.readKey() : impl_->readByte();
}

// Beep returns when the tone has ended; without a sound device it fails at
// once, and the wait still lasts the tone's length.
void TerminalConsole::tone(int frequencyHz, int milliseconds) {
    if (!Beep(static_cast<DWORD>(frequencyHz), static_cast<DWORD>(milliseconds)) &&
        milliseconds > 0) {
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

}  // namespace tq560
