// The text of a recording, line by line. A recording is plain text, one line
// per call:
//
//   tq560-recording 1 board "TQ560 simulated board (libtq560 sim, no hardware attached)"
//   5021.113625010 t1 0.000002140 TQ560_OpenDevice(0) = 0
//   5021.113631200 t1 0.000001010 TQ560_AD_Scan(0,0,3,2,0,[2048,2051,3072,1024]) = 0
//   5021.113700551 t1 0.000000410 TQ560_CNT_RD(0,state=1) = 0
//   (the line above repeated 4117 more times)
//   5022.200000000 t2 started TQ560_CNT_RD(0,*)
//
// A call line: the monotonic time the call started and its duration, both in
// seconds; the calling thread, numbered from 1 in the order threads first
// call; the call with its arguments, what it wrote through its pointer in
// place of the pointer ("*" when nothing is known to be written, NULL for a
// null pointer), and its result. A header line starts each session and names
// the board when it is known. A repeat line stands for that many more calls
// like the line above (same thread, call, buffers and result; their times are
// not kept). A started line marks a call that had not returned when the
// recording was last written out. Blank lines and lines starting with # are
// comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "call_record.h"

namespace tq560::recording {

inline constexpr std::string_view kHeaderWord = "tq560-recording";
inline constexpr int kFormatVersion = 1;

// Appends one line, without its line end.
void appendHeader(std::string& out, std::string_view board);
void appendCall(std::string& out, const CallRecord& call);
void appendStarted(std::string& out, const CallRecord& call);
void appendRepeats(std::string& out, std::int64_t repeats);
// The call as the line shows it after the duration: "TQ560_DI(0) = 5".
void appendCallText(std::string& out, const CallRecord& call);
// A board text quoted as the lines show it: \" \\ and \xHH for bytes
// outside printable ASCII; the text ends at its first NUL or at `size`.
void appendQuoted(std::string& out, const char* text, std::size_t size);

enum class LineKind { Comment, Header, Call, Started, Repeat };

struct Line {
    LineKind kind = LineKind::Comment;
    CallRecord call;           // Call and Started
    std::int64_t repeats = 0;  // Repeat
    std::string board;         // Header, empty when not known
};

// The line parsed, or nullopt with `error` saying what is wrong.
std::optional<Line> parseLine(std::string_view text, std::string& error);
// The same into `line`, whose buffers are reused: a reader of millions of
// lines allocates nothing per line. False with `error` on a bad line.
bool parseLine(std::string_view text, Line& line, std::string& error);

}  // namespace tq560::recording
