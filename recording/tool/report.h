// One self-contained HTML page about a recording, for a person to read in
// any browser from a file: the header, the summary's figures, the failures
// and calls that never returned, and inline SVG charts of every signal on
// one time axis. Nothing on it is fetched and nothing needs a script.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "recording_parser.h"

namespace tq560::recording {

// Reads the recording once from `in`, holding a bounded amount of it, and
// writes the page to `out`; `name` is the file name the page shows. The
// error of the first line that does not parse, if any (nothing written).
std::optional<ParseError> writeReport(std::istream& in, const std::string& name, std::ostream& out);

}  // namespace tq560::recording
