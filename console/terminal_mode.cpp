#include "terminal_mode.h"

#include <unistd.h>

#include <cerrno>

namespace tq560 {
namespace {

// What the signal handler restores; written only while no handler is set.
int gRestoreFd = -1;
termios gRestoreMode{};
volatile sig_atomic_t gRestoreArmed = 0;

extern "C" void restoreTerminalAndReraise(int signalNumber) {
    const int savedErrno = errno;
    if (gRestoreArmed) tcsetattr(gRestoreFd, TCSANOW, &gRestoreMode);
    // SA_RESETHAND has made the default action current and SA_NODEFER lets
    // it act now, so this ends the process as the signal alone would have.
    raise(signalNumber);
    errno = savedErrno;
}

}  // namespace

TerminalModeGuard::TerminalModeGuard(int fd) : fd_(fd) {
    if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;

    gRestoreFd = fd_;
    gRestoreMode = saved_;
    gRestoreArmed = 1;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = restoreTerminalAndReraise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        if (sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }

    termios keys = saved_;
    // Signal keys stay on, so Ctrl+C still ends the program.
    keys.c_lflag &= ~(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    active_ = tcsetattr(fd_, TCSANOW, &keys) == 0;
}

TerminalModeGuard::~TerminalModeGuard() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    gRestoreArmed = 0;
}

}  // namespace tq560
