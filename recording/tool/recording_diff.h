// Where two recordings of the same steps part: the first call that differs
// in function, arguments, buffers or result (times, durations and threads
// aside), overall and for each function on its own, since one extra call
// shifts every call after it.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "recording_parser.h"

namespace tq560::recording {

// Empty when the recordings hold the same calls.
std::string differences(const Recording& a, const Recording& b);

// The same for two recordings read side by side as they stream by. Nullopt
// at a line that does not parse: `error` names it and `inB` says in which
// (a's error first, as a is read first). Either stream may be read again
// from its start, for a function whose calls the two hold in very
// different orders.
std::optional<std::string> differences(std::istream& a, std::istream& b, ParseError& error,
                                       bool& inB);

}  // namespace tq560::recording
