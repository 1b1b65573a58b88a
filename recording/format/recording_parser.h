// Reading a whole recording (recording/FORMAT.md), line by line through
// record_line.h: used by the replay, the summary and the comparison of
// recordings.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "call_record.h"
#include "session_header.h"
#include "step_record.h"

namespace tq560::recording {

struct RecordedCall {
    CallRecord call;
    std::int64_t lineNumber = 0;
    // 1 plus the repeats that follow it.
    std::int64_t count = 1;
};

// A session's header line.
struct RecordedSession {
    SessionHeader header;
    int version = 0;
    std::int64_t lineNumber = 0;
};

struct Recording {
    std::vector<RecordedCall> calls;
    // Calls marked started that never returned.
    std::vector<RecordedCall> unfinished;
    // From the first header that names it, else from the first
    // TQ560_BoardInfo that wrote a text and did not fail (a maker's library
    // may return 0, 1 or the text's length); empty when neither did.
    std::string board;
    // Each session's header, in the file's order.
    std::vector<RecordedSession> sessions;
    // What the user did, in the file's order.
    std::vector<StepRecord> steps;
};

struct ParseError {
    std::int64_t lineNumber = 0;
    std::string message;
};

std::variant<Recording, ParseError> parseRecording(std::istream& in);

}  // namespace tq560::recording
