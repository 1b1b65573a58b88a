// A recording as Chrome trace-event JSON (the object form, {"traceEvents":
// [...]}), which Perfetto and chrome://tracing open: each session a process,
// each recorded thread a track, each call line a complete slice from its
// start for its duration, times in microseconds from the first call.
//
// - A call line with repeats is one slice, of the first call's duration
//   (the repeats' times are not kept), its category "repeated" and its
//   number of calls in args.count.
// - A failed call (result -1) has the category "failed" (red in
//   chrome://tracing).
// - A call that never returned (a started line with no call line after it)
//   is a slice of the category "never returned", from its start to the
//   last moment its session's recording knows of.
// Each slice's args hold the call as the line shows it, its result and the
// line's number.
#pragma once

#include <istream>
#include <ostream>

#include "recording_parser.h"

namespace tq560::recording {

// False at a line that does not parse, `error` naming it; what came before
// has been written.
bool writeTimeline(std::istream& in, std::ostream& out, ParseError& error);

}  // namespace tq560::recording
