/*
 * Joins raw descriptor input, key decoding and tone output behind one console object. Its hidden
 * state puts a terminal into key mode first, then feeds bytes through the source to the decoder;
 * input that is no terminal skips the decoder. Output goes straight to the descriptor, unbuffered,
 * and tones fall back from the console speaker to the bell.
 */
#include "terminal_console.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "fd_byte_source.h"
#include "key_decoder.h"
#include "terminal_mode.h"
#if defined(__linux__)
#include <linux/kd.h>
#endif

namespace tq560 {

namespace {

#if defined(__linux__)
// The timer that drives the PC speaker of a virtual console.
constexpr long kSpeakerClockHz = 1193180;

// The query fails on other terminals, pipes and files; the type itself is unused.
bool isVirtualConsole(int fd) {
    char type = 0;
    return ioctl(fd, KDGKBTYPE, &type) == 0;
}

bool soundConsoleTone(int fd, int frequencyHz, int milliseconds) {
    if (frequencyHz <= 0 || milliseconds <= 0 || !isVirtualConsole(fd)) return false;
    // KDMKTONE takes the length in the high 16 bits and the clock period in the low: 1000 Hz gives
    // 1193180 / 1000 = 1193.
    const unsigned long period = static_cast<unsigned long>(kSpeakerClockHz / frequencyHz) & 0xFFFF;
    const unsigned long length = static_cast<unsigned long>(milliseconds) & 0xFFFF;
    return ioctl(fd, KDMKTONE, (length << 16) | period) == 0;
}
#else
bool soundConsoleTone(int, int, int) { return false; }
#endif

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // Nobody is left to read the output; the program still runs to its end.
        if (n <= 0) return;
        // A write may accept part of the text, so the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The bell belongs on the terminal the user sits at, never in a file or a
// pipe that standard output may have become.
void ringBell(int outFd) {
    if (isatty(outFd)) {
        writeAll(outFd, "\a");
        return;
    }
    const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return;
    writeAll(tty, "\a");
    close(tty);
}

void waitFor(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// Member order matters: the decoder keeps a reference to source, which must be constructed before
// it and outlive it.
struct TerminalConsole::Impl {
    Impl(int in, int out) : inFd(in), outFd(out), mode(in), source(in), decoder(source) {}
    int inFd;
    int outFd;
    TerminalModeGuard mode;
    FdByteSource source;
    KeyDecoder decoder;
};

TerminalConsole::TerminalConsole(int inFd, int outFd)
    : impl_(std::make_unique<Impl>(inFd, outFd)) {}
TerminalConsole::TerminalConsole() : TerminalConsole(STDIN_FILENO, STDOUT_FILENO) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
TerminalConsole::~TerminalConsole() = default;

bool TerminalConsole::readsTerminal() const { return impl_->mode.active(); }

void TerminalConsole::print(std::string_view text) { writeAll(impl_->outFd, text); }

int TerminalConsole::readKey() {
    if (impl_->mode.active()) return impl_->decoder.readKey();
    // With no wait limit, kTimedOut cannot come back, leaving kEnded as the one special value.
    const int b = impl_->source.next(std::nullopt);
    return b == ByteSource::kEnded ? kEscKey : b;
}

void TerminalConsole::tone(int frequencyHz, int milliseconds) {
    if (!soundConsoleTone(impl_->outFd, frequencyHz, milliseconds) &&
        !soundConsoleTone(impl_->inFd, frequencyHz, milliseconds)) {
        ringBell(impl_->outFd);
    }
    // KDMKTONE returns while the tone still sounds, so the wait happens here.
    waitFor(milliseconds);
}

}  // namespace tq560
