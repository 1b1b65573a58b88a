// The commands of tq560-recording, each given the arguments after its name
// (UTF-8). Each returns the program's exit code, or kBadArguments for main
// to show the usage.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "recording_parser.h"

namespace tq560::recording {

inline constexpr int kBadArguments = -1;
// A file that cannot be read or written, or a recording that does not parse.
inline constexpr int kFileError = 2;

using Arguments = std::vector<std::string>;

int summaryCommand(const Arguments& args);
int diffCommand(const Arguments& args);
int timelineCommand(const Arguments& args);
int trimCommand(const Arguments& args);
int reportCommand(const Arguments& args);
int csvCommand(const Arguments& args);

// "<file> [-o <out>]": the recording and where to write (empty: standard
// output); nullopt when the arguments are not that.
struct FileAndOutput {
    std::string input;
    std::string output;
};
std::optional<FileAndOutput> fileAndOutput(const Arguments& args);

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
