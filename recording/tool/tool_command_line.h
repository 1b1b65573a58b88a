// tq560-recording's command line: the command asked for with its arguments,
// or what to print instead (--help, --version, or an error naming the
// argument at fault).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "commands.h"
#include "printed.h"
#include "session_commands.h"

namespace tq560::recording {

struct ToolRequest {
    std::string command;  // "summary", "diff", ..., "record", "replay"
    FileAndOutput files;  // the recording, and -o (empty: standard output)
    std::string other;    // diff's second recording
    std::int64_t fromNs = 0;
    std::int64_t toNs = 0;
    // trim: "+SECONDS", from the session's start.
    bool fromTheStart = false;
    bool toTheStart = false;
    Session session;  // record and replay
};

using cli::kUsageError;
using cli::Printed;

// `arguments` come after the program's name, in UTF-8.
std::variant<ToolRequest, Printed> readCommandLine(const std::vector<std::string>& arguments);

// The command's exit code.
int runRequest(const ToolRequest& request);

}  // namespace tq560::recording
