// The readings of a recording as rows a spreadsheet opens: one row per
// reading, a scan giving one row per channel. A call's repeat lines give as
// many rows as calls, all at the time of the call's line, since a recording
// keeps no time of its own for a repeat.
#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "recording_parser.h"

namespace tq560::recording {

// Columns: time, function, channel, code, range, mode, volts, result, state
// (see readings.h), step: a step of the user's is a row of its own, its
// function "step" and its last column what the user did (step_list.h). Reads `in` one entry at a
// time; at a line that does not parse, the rows before it are written and its error returned.
std::optional<ParseError> writeReadingsCsv(std::istream& in, std::ostream& out);

}  // namespace tq560::recording
