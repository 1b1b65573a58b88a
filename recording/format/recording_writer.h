// Turns calls into the lines of a recording, in a buffer that its owner
// writes out when it likes. With repeat compression, a run of calls that
// differ only in their times becomes the first call and a repeat line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "call_record.h"
#include "session_header.h"
#include "step_record.h"

namespace tq560::recording {

class RecordingWriter {
public:
    explicit RecordingWriter(bool compressRepeats) : compress_(compressRepeats) {}

    // Starts a session.
    void header(const SessionHeader& header);
    void header(std::string_view board);
    void call(const CallRecord& call);
    void started(const CallRecord& call);
    void step(const StepRecord& step);
    // Writes the pending repeat line, if any, so that the buffer accounts
    // for every call so far. Later calls like the last one still count as
    // its repeats, on a repeat line of their own.
    void closeRepeats();

    // The lines so far, each ending in a line feed; the owner empties it.
    std::string& buffer() { return buffer_; }

private:
    void endLine() { buffer_ += '\n'; }

    bool compress_;
    std::string buffer_;
    std::string line_;
    std::string last_;  // thread and call of the last call line; empty: none
    std::int64_t repeats_ = 0;
};

// A small number for the calling thread: 1 for the first thread that asks,
// then 2, 3, ... Stable for the thread's life.
std::uint32_t currentThreadNumber();

}  // namespace tq560::recording
