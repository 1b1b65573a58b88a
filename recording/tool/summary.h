// A recording at a glance, as plain text fit to paste into an issue: the
// board and what the recording was made with (program, system, board
// library), calls and failures per function, call durations, the longest
// gaps between calls, calls that never returned.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "recording_parser.h"

namespace tq560::recording {

std::string summarize(const Recording& recording);

// The same for a recording read as it streams by, in memory that does not
// grow with its length. `in` is read again from its start when the calls
// have too many distinct durations to count each (see duration_ranks.h).
// Nullopt, with `error`, at a line that does not parse.
std::optional<std::string> summarize(std::istream& in, ParseError& error);

}  // namespace tq560::recording
