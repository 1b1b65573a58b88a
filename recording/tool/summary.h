// A recording at a glance, as plain text fit to paste into an issue: the
// board and what the recording was made with (program, system, board
// library), calls and failures per function, call durations, the longest
// gaps between calls, calls that never returned.
#pragma once

#include <string>

#include "recording_parser.h"

namespace tq560::recording {

std::string summarize(const Recording& recording);

}  // namespace tq560::recording
