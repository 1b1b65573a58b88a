#include "terminal_mode.h"

#include <unistd.h>

#include <cerrno>

namespace tq560 {
namespace {

// What the signal handlers restore and re-apply; written only while the
// handlers cannot run.
int gRestoreFd = -1;
termios gRestoreMode{};
termios gKeyMode{};
volatile sig_atomic_t gRestoreArmed = 0;
volatile sig_atomic_t gKeysArmed = 0;

// A job in the background does not own the terminal's mode (and changing it
// from there would stop the job with SIGTTOU).
bool inForeground() { return tcgetpgrp(gRestoreFd) == getpgrp(); }

extern "C" void restoreTerminalAndReraise(int signalNumber) {
    const int savedErrno = errno;
    if (gRestoreArmed) tcsetattr(gRestoreFd, TCSANOW, &gRestoreMode);
    // SA_RESETHAND has made the default action current and SA_NODEFER lets
    // it act now, so this ends the process as the signal alone would have.
    raise(signalNumber);
    errno = savedErrno;
}

extern "C" void restoreTerminalAndStop(int) {
    const int savedErrno = errno;
    if (gRestoreArmed && inForeground()) tcsetattr(gRestoreFd, TCSANOW, &gRestoreMode);
    // Stop as the signal alone would have: its default action, unblocked.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Continued (or never stopped, as a job nobody could continue is not).
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    if (gKeysArmed && inForeground()) tcsetattr(gRestoreFd, TCSANOW, &gKeyMode);
    errno = savedErrno;
}

extern "C" void reapplyKeyMode(int) {
    const int savedErrno = errno;
    // A shell may have put its own mode back while the job was stopped.
    if (gKeysArmed && inForeground()) tcsetattr(gRestoreFd, TCSANOW, &gKeyMode);
    errno = savedErrno;
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : TerminalModeGuard::kSignals) sigaddset(&set, s);
    for (int s : TerminalModeGuard::kJobSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

TerminalModeGuard::TerminalModeGuard(int fd) : fd_(fd) {
    if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;

    termios keys = saved_;
    // Signal keys stay on, so Ctrl+C still ends the program and Ctrl+Z stops it.
    keys.c_lflag &= ~(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;

    // No handler runs while their state is written and the mode is set.
    const sigset_t handled = handledSignals();
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &handled, &previousMask);

    gRestoreFd = fd_;
    gRestoreMode = saved_;
    gKeyMode = keys;
    gRestoreArmed = 1;
    for (std::size_t i = 0; i < kHandled; ++i) {
        const bool terminating = i < kSignals.size();
        const int signalNumber = terminating ? kSignals[i] : kJobSignals[i - kSignals.size()];
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (terminating) {
            action.sa_handler = restoreTerminalAndReraise;
            action.sa_flags = SA_RESETHAND | SA_NODEFER;
        } else {
            action.sa_handler = signalNumber == SIGTSTP ? restoreTerminalAndStop : reapplyKeyMode;
            action.sa_flags = SA_RESTART;
        }
        if (sigaction(signalNumber, nullptr, &previous_[i]) != 0) continue;
        // A signal the caller chose to ignore (nohup, a shell without job
        // control) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = sigaction(signalNumber, &action, nullptr) == 0;
    }

    active_ = tcsetattr(fd_, TCSANOW, &keys) == 0;
    gKeysArmed = active_ ? 1 : 0;
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

TerminalModeGuard::~TerminalModeGuard() {
    // A continue arriving between the restore and the handlers' removal
    // would otherwise put the key mode back for good.
    const sigset_t handled = handledSignals();
    sigset_t previousMask;
    sigprocmask(SIG_BLOCK, &handled, &previousMask);
    gKeysArmed = 0;
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
    for (std::size_t i = 0; i < kHandled; ++i) {
        const int signalNumber =
            i < kSignals.size() ? kSignals[i] : kJobSignals[i - kSignals.size()];
        if (installed_[i]) sigaction(signalNumber, &previous_[i], nullptr);
    }
    gRestoreArmed = 0;
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

}  // namespace tq560
