/*
 * Runs a program on a pseudo-terminal or on pipes and collects its output and how it ended. On the
 * terminal there are two processes: a session leader that waits, and under it the program, whose
 * end the leader repeats as its own. The test reaps the leader only, while signals and stop checks
 * go to the program. The waiting methods loop on pump, which adds output to raw_ and records the
 * end in end_. runPiped needs no leader and polls both pipes itself until they close.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace tq560::test {
namespace {

using Clock = std::chrono::steady_clock;

// A program ended by SIGQUIT would otherwise leave a core file behind.
void preventCoreFiles() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

// Built before fork, so the child only calls async-signal-safe functions.
class ExecArguments {
public:
    // A variable the test sets replaces the inherited one: given TERM=dumb, the inherited TERM is
    // left out and the test's entry added at the end.
    ExecArguments(const std::string& program, const Environment& environment) : program_(program) {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const auto& [key, value] : environment) replaced = replaced || key == name;
            // The scenario is the test's choice alone.
            if (!replaced && name != "TQ560SIM_SCENARIO") entries_.push_back(entry);
        }
        for (const auto& [key, value] : environment) entries_.push_back(key + "=" + value);
        // Pointers are taken only once entries_ is complete; a later push_back could move the
        // strings and leave them dangling.
        for (auto& e : entries_) envp_.push_back(e.data());
        envp_.push_back(nullptr);
        argv_ = {program_.data(), nullptr};
    }
    [[noreturn]] void exec() {
        preventCoreFiles();
        execve(program_.c_str(), argv_.data(), envp_.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }

private:
    std::string program_;
    std::vector<std::string> entries_;
    // Points into entries_, as argv_ does into program_, so neither may change before exec.
    std::vector<char*> envp_;
    std::vector<char*> argv_;
};

ChildEnd endOf(int status) {
    ChildEnd end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

// False means end of file or an error alike; runPiped closes the pipe on either.
bool readSome(int fd, std::string& into) {
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) into.append(buf, static_cast<std::size_t>(n));
    return n > 0;
}

}  // namespace

std::string describe(const ChildEnd& end) {
    if (end.exited) return "exit code " + std::to_string(end.exitCode);
    return "signal " + std::to_string(end.signal);
}

// Counts without overlap: "aa" occurs once in "aaa". `part` must not be empty, as the search would
// then never advance.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

PtyChild::PtyChild() {
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 132;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) master_ = slave_ = -1;
}

PtyChild::~PtyChild() {
    // Once end_ is set the leader has been reaped and its pid may belong to another process, so
    // nothing is killed then. Otherwise leader and program each need a SIGKILL of their own.
    if (pid_ > 0 && !end_) {
        if (job_ > 0) kill(job_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

void PtyChild::start(const std::string& program, const Environment& environment,
                     const std::string& outputFile) {
    ExecArguments args(program, environment);
    // The program is a grandchild of the test, so its pid has to be sent back through this pipe.
    int report[2];
    if (pipe(report) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(master_);
        close(report[0]);
        // Needed here too, as the leader may end itself with the program's signal.
        preventCoreFiles();
        // A session of its own with the pty as controlling terminal, so that
        // the keys' signals on it reach the program.
        if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) != 0) _exit(126);
        const pid_t job = fork();
        if (job == 0) {
            close(report[1]);
            setpgid(0, 0);
            // Taking the terminal from the background raises SIGTTOU unless blocked.
            sigset_t ttou;
            sigset_t old;
            sigemptyset(&ttou);
            sigaddset(&ttou, SIGTTOU);
            sigprocmask(SIG_BLOCK, &ttou, &old);
            tcsetpgrp(slave_, getpid());
            // The signal mask survives execve, so the program would otherwise start with SIGTTOU
            // blocked.
            sigprocmask(SIG_SETMASK, &old, nullptr);
            for (int fd = 0; fd <= 2; ++fd) dup2(slave_, fd);
            // When slave_ is itself 0, 1 or 2 it is now a standard stream and must stay open.
            if (slave_ > 2) close(slave_);
            if (!outputFile.empty()) {
                const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
                close(out);
            }
            args.exec();
        }
        setpgid(job, job);  // both sides, as shells do, whichever runs first
        (void)!write(report[1], &job, sizeof job);
        close(report[1]);
        close(slave_);
        // Ends as the program ended; a stop is no end.
        int status = 0;
        // Without WUNTRACED a stopped program does not make waitpid return, so the leader keeps
        // waiting through Ctrl+Z.
        while (waitpid(job, &status, 0) < 0) {
            if (errno != EINTR) _exit(125);
        }
        if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
        ::signal(WTERMSIG(status), SIG_DFL);
        // Dies of the same signal, so that endOf reports it to the test: a program ended by signal
        // 2 gives signal 2, not an exit code.
        kill(getpid(), WTERMSIG(status));
        _exit(125);
    }
    // With this copy closed, the read meets end of file instead of blocking when the leader exits
    // before reporting, for example with 126.
    close(report[1]);
    if (read(report[0], &job_, sizeof job_) != sizeof job_) job_ = -1;
    close(report[0]);
}

// Returns true after each chunk read, false once `until` has passed or the program has ended with
// nothing left to read. The end is looked for before the poll, so output written just before it is
// still collected.
bool PtyChild::pump(Clock::time_point until) {
    while (Clock::now() < until) {
        if (!end_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) end_ = endOf(status);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd p{master_, POLLIN, 0};
        // Short slices, so that a program that has ended is noticed; never
        // a negative one, which would wait for ever.
        const int n = poll(&p, 1, static_cast<int>(std::clamp<long>(left.count(), 0, 50)));
        if (n == 1 && (p.revents & POLLIN)) {
            readSome(master_, raw_);
            return true;
        }
        if (end_ && n == 0) return false;  // ended, and all its output is read
    }
    return false;
}

bool PtyChild::readUntil(std::string_view text, std::size_t times) {
    const auto deadline = Clock::now() + kChildDeadline;
    // Searches the whole output anew each time, so a text split between two reads is found.
    while (occurrences(output(), text) < times) {
        if (!pump(deadline)) return false;
    }
    return true;
}

// Bytes pass through the terminal's line settings as typed keys do, so a control character can
// become a signal. A partial write goes on with the rest.
void PtyChild::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PtyChild::signal(int signalNumber) { kill(job_, signalNumber); }

namespace {

// The state letter of /proc/<pid>/stat: 'T' while stopped.
char processState(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return '?';
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return '?';
    const std::string_view stat(buf, static_cast<std::size_t>(n));
    // The name in parentheses may itself hold spaces and parentheses, so the last one counts: in
    // "12 (a) b) T" it is at 8, and the state at 10.
    const auto afterName = stat.rfind(')');
    return afterName == std::string_view::npos || afterName + 2 >= stat.size()
               ? '?'
               : stat[afterName + 2];
}

}  // namespace

bool PtyChild::waitUntilStopped(bool stopped) {
    const auto deadline = Clock::now() + kChildDeadline;
    // A process that is gone reads '?', which counts as not stopped.
    while ((processState(job_) == 'T') != stopped) {
        if (Clock::now() >= deadline) return false;
        // Keeps reading its output meanwhile, so it never blocks on a full terminal.
        pump(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    }
    return true;
}

bool PtyChild::waitForLocalModes(tcflag_t mask, tcflag_t value) {
    const auto deadline = Clock::now() + kChildDeadline;
    // `value` may only have bits that are in `mask`, or it can never match. With ICANON | ECHO and
    // 0 it waits until both are off.
    while ((attributes().c_lflag & mask) != value) {
        if (Clock::now() >= deadline) return false;
        pump(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    }
    return true;
}

void PtyChild::setAttributes(const termios& attributes) { tcsetattr(slave_, TCSANOW, &attributes); }

std::optional<ChildEnd> PtyChild::wait() {
    const auto deadline = Clock::now() + kChildDeadline;
    // pump's false does not tell an end from the deadline; end_ does, being empty until the leader
    // is reaped.
    while (pump(deadline)) {
    }
    return end_;
}

termios PtyChild::attributes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

std::string PtyChild::output() const {
    std::string text;
    text.reserve(raw_.size());
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        // Only the CR of a CR LF pair is dropped: "a\r\nb\rc" becomes "a\nb\rc". As raw_ stays
        // untouched, a pair split between two reads is joined by the next call.
        if (raw_[i] == '\r' && i + 1 < raw_.size() && raw_[i + 1] == '\n') continue;
        text.push_back(raw_[i]);
    }
    return text;
}

PipedRun runPiped(const std::string& program, const Environment& environment,
                  const std::string& inputFile) {
    PipedRun run;
    int out[2];
    int err[2];
    if (pipe(out) != 0) return run;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const int in = open(inputFile.c_str(), O_RDONLY);
    ExecArguments args(program, environment);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        args.exec();
    }
    if (in >= 0) close(in);
    // End of file arrives only when no write end is open, so the test must give up its own copies.
    close(out[1]);
    close(err[1]);

    const auto deadline = Clock::now() + kChildDeadline;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    int openPipes = 2;
    // Both pipes are served in one loop, so that the program cannot block on a full one while the
    // test waits for the other.
    while (openPipes > 0 && Clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(fds, 2, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && fds[i].revents) {
                if (!readSome(fds[i].fd, *into[i])) {
                    close(fds[i].fd);
                    // poll ignores a negative descriptor, which leaves the other pipe to be read
                    // alone.
                    fds[i].fd = -1;
                    --openPipes;
                }
            }
        }
    }
    for (const auto& f : fds) {
        if (f.fd >= 0) close(f.fd);
    }
    int status = 0;
    // A pipe still open here means the deadline passed: run.end stays empty, but the output read
    // so far is returned.
    if (openPipes > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return run;
    }
    waitpid(pid, &status, 0);
    run.end = endOf(status);
    return run;
}

}  // namespace tq560::test
