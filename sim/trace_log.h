// The file that receives one line per device call, in the recording format
// (recording/FORMAT.md), each session headed by a line naming the board. A
// run of like calls (a program polling a measurement without pause makes
// millions) is written once, followed by a line saying how often it repeated.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "call_record.h"
#include "recording_writer.h"
#include "session_header.h"

namespace tq560::sim {

class TraceLog {
public:
    // Opens `path` for appending and writes the header naming `board`;
    // nullptr and a one-line `error` when it cannot be opened.
    static std::unique_ptr<TraceLog> open(const std::string& path, std::string_view board,
                                          std::string& error);
    // The same with a whole header (recording/FORMAT.md): what the trace was made with.
    static std::unique_ptr<TraceLog> open(const std::string& path,
                                          const recording::SessionHeader& header,
                                          std::string& error);

    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    void write(const recording::CallRecord& call);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit TraceLog(std::FILE* file);
    void writeOut();

    std::unique_ptr<std::FILE, FileCloser> file_;
    recording::RecordingWriter writer_{true};
};

}  // namespace tq560::sim
