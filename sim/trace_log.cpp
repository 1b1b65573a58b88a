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

std::unique_ptr<TraceLog> TraceLog::open(const std::string& path, std::string_view board,
                                         std::string& error) {
    std::FILE* file = openForAppending(path);
    if (!file) {
        error = "TQ560SIM_TRACE: cannot open " + path + " for appending (" + std::strerror(errno) +
                "); no trace is written";
        return nullptr;
    }
    std::unique_ptr<TraceLog> log(new TraceLog(file));
    log->writer_.header(board);
    log->writeOut();
    return log;
}

TraceLog::TraceLog(std::FILE* file) : file_(file) {}

TraceLog::~TraceLog() {
    writer_.closeRepeats();
    writeOut();
}

void TraceLog::write(const recording::CallRecord& call) {
    writer_.call(call);
    // Written at once, so that the trace is whole when the program crashes.
    writeOut();
}

void TraceLog::writeOut() {
    std::string& text = writer_.buffer();
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), file_.get());
    std::fflush(file_.get());
    text.clear();
}

}  // namespace tq560::sim
