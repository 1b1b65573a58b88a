// The lines of a recording, one at a time: written and parsed here, the one
// place that knows their syntax. What each line says, the header's keys and
// the format's versions: recording/FORMAT.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "call_record.h"
#include "session_header.h"
#include "step_record.h"

namespace tq560::recording {

inline constexpr std::string_view kHeaderWord = "tq560-recording";
// The newest version this code writes and reads; it reads every earlier one.
inline constexpr int kFormatVersion = 3;

// Appends one line, without its line end. A header says what of `header` is
// known, under the lowest version that holds it.
void appendHeader(std::string& out, const SessionHeader& header);
void appendHeader(std::string& out, std::string_view board);
void appendCall(std::string& out, const CallRecord& call);
void appendStarted(std::string& out, const CallRecord& call);
void appendRepeats(std::string& out, std::int64_t repeats);
void appendStep(std::string& out, const StepRecord& step);
// The call as the line shows it after the duration: "TQ560_DI(0) = 5".
void appendCallText(std::string& out, const CallRecord& call);
// Nanoseconds as the lines show a time: seconds with nine decimals.
void appendSeconds(std::string& out, std::int64_t ns);
// A board text quoted as the lines show it: \" \\ and \xHH for bytes
// outside printable ASCII; the text ends at its first NUL or at `size`.
void appendQuoted(std::string& out, const char* text, std::size_t size);

enum class LineKind { Comment, Header, Call, Started, Repeat, Step };

struct Line {
    LineKind kind = LineKind::Comment;
    CallRecord call;           // Call and Started
    std::int64_t repeats = 0;  // Repeat
    int version = 0;           // Header
    SessionHeader header;      // Header
    StepRecord step;           // Step
};

// The line parsed, or nullopt with `error` saying what is wrong.
std::optional<Line> parseLine(std::string_view text, std::string& error);
// The same into `line`, whose buffers are reused: a reader of millions of
// lines allocates nothing per line. False with `error` on a bad line.
bool parseLine(std::string_view text, Line& line, std::string& error);

}  // namespace tq560::recording
