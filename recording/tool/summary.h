// A recording at a glance, as plain text fit to paste into an issue: calls
// and failures per function, call durations, the longest gaps between calls,
// calls that never returned, and the board.
#pragma once

#include <string>

#include "recording_parser.h"

namespace tq560::recording {

std::string summarize(const Recording& recording);

}  // namespace tq560::recording
