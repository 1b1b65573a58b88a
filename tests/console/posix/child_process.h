// Runs the built ts_tq560 as a user would: on a terminal of its own, or with
// its input and output redirected. Every wait has a deadline that fails the
// test instead of hanging it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tq560::test {

inline constexpr std::chrono::seconds kChildDeadline{60};

using Environment = std::vector<std::pair<std::string, std::string>>;

// How a child ended.
struct ChildEnd {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
};
std::string describe(const ChildEnd& end);

// A program on a fresh pseudo-terminal, started as a shell with job control
// starts it: in a process group of its own, the terminal's foreground job,
// under a parent in the same session that waits for it to end (so Ctrl+Z
// stops it, as it would not stop an orphaned group). The test keeps the
// terminal's slave side open, so its attributes can be read before, during
// and after the run.
class PtyChild {
public:
    PtyChild();
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // With `outputFile`, standard output goes to that file instead of the terminal.
    void start(const std::string& program, const Environment& environment,
               const std::string& outputFile = {});

    // Reads output until `text` has appeared `times` times in all; false at
    // the deadline or when the program ends first.
    bool readUntil(std::string_view text, std::size_t times = 1);
    void type(std::string_view bytes);
    void signal(int signalNumber);
    // Waits until the program is stopped (or running again); false at the deadline.
    bool waitUntilStopped(bool stopped = true);
    // Waits until the terminal's local modes, masked, read `value`; false at the deadline.
    bool waitForLocalModes(tcflag_t mask, tcflag_t value);
    void setAttributes(const termios& attributes);
    // Waits for the end and reads the rest of the output; nullopt at the deadline.
    std::optional<ChildEnd> wait();

    termios attributes() const;
    // Output with the terminal's CR LF turned back into LF.
    std::string output() const;

private:
    bool pump(std::chrono::steady_clock::time_point until);

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;  // the waiting parent
    pid_t job_ = -1;  // the program
    std::optional<ChildEnd> end_;
    std::string raw_;
};

struct PipedRun {
    std::optional<ChildEnd> end;  // nullopt when it missed the deadline
    std::string out;
    std::string err;
};

// Runs a program with standard input from `inputFile` and both outputs
// captured, in a session of its own without a controlling terminal.
PipedRun runPiped(const std::string& program, const Environment& environment,
                  const std::string& inputFile);

std::size_t occurrences(std::string_view text, std::string_view part);

}  // namespace tq560::test
