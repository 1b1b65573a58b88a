// A sink that writes each call to its file as it returns, so that the file
// is whole whatever happens to the program next: the simulated board's trace.
// Each session starts with a header naming the board; a run of calls that
// differ only in their times (a program polling a measurement without pause
// makes millions) is written once, followed by a line saying how often it
// repeated.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "append_file.h"
#include "call_sink.h"
#include "recording_writer.h"
#include "session_header.h"

namespace tq560::recorder {

class ImmediateSink final : public CallSink {
public:
    // Opens `path` (UTF-8) for appending and writes the header naming
    // `board`; nullptr and a one-line `error` when it cannot be opened.
    static std::unique_ptr<ImmediateSink> open(const std::string& path, std::string_view board,
                                               std::string& error);
    // The same with a whole header: what the calls were made with.
    static std::unique_ptr<ImmediateSink> open(const std::string& path,
                                               const recording::SessionHeader& header,
                                               std::string& error);

    ~ImmediateSink() override;
    ImmediateSink(const ImmediateSink&) = delete;
    ImmediateSink& operator=(const ImmediateSink&) = delete;

    std::uint64_t started(const recording::CallRecord& call) override;
    void finished(std::uint64_t ticket, const recording::CallRecord& call) override;
    void flush() override;

private:
    explicit ImmediateSink(platform::FileHandle file) : file_(file) {}
    // With the lock held.
    void writeOut();

    std::mutex mutex_;
    // Written straight through: nothing waits in a C library stream.
    platform::FileHandle file_;
    recording::RecordingWriter writer_{true};
};

}  // namespace tq560::recorder
