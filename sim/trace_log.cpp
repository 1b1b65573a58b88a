/*
 * Turns device calls into text and appends it to a file. Opening writes the session header, each
 * later call goes through the same writer, and writeOut moves the text gathered in the writer's
 * buffer to the file. The destructor ends a pending run of like calls before the last writeOut, so
 * that the run's closing line is written too; file_ is closed only after that.
 */
#include "trace_log.h"

#include <cerrno>
#include <cstring>

#include "append_file.h"

namespace tq560::sim {

std::unique_ptr<TraceLog> TraceLog::open(const std::string& path, std::string_view board,
                                         std::string& error) {
    recording::SessionHeader header;
    header.board = board;
    return open(path, header, error);
}

std::unique_ptr<TraceLog> TraceLog::open(const std::string& path,
                                         const recording::SessionHeader& header,
                                         std::string& error) {
    std::FILE* file = platform::openForAppending(path);
    if (!file) {
        error = "TQ560SIM_TRACE: cannot open " + path + " for appending (" + std::strerror(errno) +
                "); no trace is written";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TraceLog> log(new TraceLog(file));
    log->writer_.header(header);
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
