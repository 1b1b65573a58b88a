// The commands of tq560-recording that read a recording, each given its
// arguments as the command line named them (UTF-8). Each returns the
// program's exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "recording_parser.h"

namespace tq560::recording {

// A file that cannot be read or written, or a recording that does not parse.
inline constexpr int kFileError = 2;

// The recording, and where to write (empty: standard output).
struct FileAndOutput {
    std::string input;
    std::string output;
};

int summaryCommand(const std::string& file);
int diffCommand(const std::string& a, const std::string& b);
int timelineCommand(const FileAndOutput& files);
// The calls that started from `fromNs` to `toNs`, both included; each on
// the recording's clock or from the session's start.
int trimCommand(const FileAndOutput& files, std::int64_t fromNs, std::int64_t toNs,
                bool fromTheStart = false, bool toTheStart = false);
int reportCommand(const FileAndOutput& files);
int csvCommand(const FileAndOutput& files);

// One line on standard error: "tq560-recording: <file>: line <n>: <what>".
void complainAboutLine(const std::string& path, std::int64_t line, const std::string& message);
void complain(const std::string& text);
// Once a command has read `path` through `in`: one line when its last line is
// cut short, which the reading left out.
void noteCutLine(const std::string& path, std::istream& in);

// Reads the recording `input` and writes what `write` makes of it to
// `output`, or to standard output when that is empty; notes a cut last line. A file is written
// beside its place and renamed when whole, so that a failed run leaves no
// half file under the name asked for.
using StreamWriter = std::function<bool(std::istream&, std::ostream&, ParseError&)>;
int streamCommand(const std::string& input, const std::string& output, const StreamWriter& write);

}  // namespace tq560::recording
