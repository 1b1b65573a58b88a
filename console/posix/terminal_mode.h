// Key-at-a-time input without echo for as long as the guard lives, with the
// terminal put back as it was found however the program ends: on normal
// exit by the destructor, on a terminating signal by a handler that restores
// it and then lets the signal take its default course. A job stopped from
// the terminal (Ctrl+Z) gives the terminal back as it found it while it is
// stopped and takes up its key mode again once it is continued in the
// foreground.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>

namespace tq560 {

class TerminalModeGuard {
public:
    // Leaves `fd` alone unless it is a terminal. One guard at a time.
    explicit TerminalModeGuard(int fd);
    ~TerminalModeGuard();
    TerminalModeGuard(const TerminalModeGuard&) = delete;
    TerminalModeGuard& operator=(const TerminalModeGuard&) = delete;

    bool active() const { return active_; }

    // The signals after which the terminal is restored.
    static constexpr std::array<int, 5> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    // Stopping and continuing the job.
    static constexpr std::array<int, 2> kJobSignals{SIGTSTP, SIGCONT};

private:
    static constexpr std::size_t kHandled = kSignals.size() + kJobSignals.size();

    int fd_;
    bool active_ = false;
    termios saved_{};
    std::array<struct sigaction, kHandled> previous_{};
    std::array<bool, kHandled> installed_{};
};

}  // namespace tq560
