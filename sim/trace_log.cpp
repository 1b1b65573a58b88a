#include "trace_log.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace tq560::sim {

namespace {

// Opens `path` for appending on a descriptor above standard error, closed
// on exec. A program that runs with standard output closed must not find
// its text in the trace (nor a child of it the trace's descriptor).
std::FILE* openForAppending(const std::string& path) {
#if defined(_WIN32)
    return std::fopen(path.c_str(), "a");
#else
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        const int above = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
        fd = above;
    }
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "a");
    if (!file) {
        const int savedErrno = errno;
        ::close(fd);
        errno = savedErrno;
    }
    return file;
#endif
}

}  // namespace

std::unique_ptr<TraceLog> TraceLog::open(const std::string& path, std::string& error) {
    std::FILE* file = openForAppending(path);
    if (!file) {
        error = "TQ560SIM_TRACE: cannot open " + path + " for appending (" + std::strerror(errno) +
                "); no trace is written";
        return nullptr;
    }
    return std::unique_ptr<TraceLog>(new TraceLog(file));
}

TraceLog::TraceLog(std::FILE* file) : file_(file) {}

TraceLog::~TraceLog() { writeRepeats(); }

void TraceLog::write(const std::string& line) {
    if (line == last_ && !last_.empty()) {
        ++repeats_;
        return;
    }
    writeRepeats();
    last_ = line;
    std::fputs(line.c_str(), file_.get());
    std::fputc('\n', file_.get());
    // Flushed at once, so that the trace is whole when the program crashes.
    std::fflush(file_.get());
}

void TraceLog::writeRepeats() {
    if (repeats_ == 0) return;
    const std::string line =
        "(the line above repeated " +
        (repeats_ == 1 ? "once more" : std::to_string(repeats_) + " more times") + ")\n";
    repeats_ = 0;
    std::fputs(line.c_str(), file_.get());
    std::fflush(file_.get());
}

}  // namespace tq560::sim
