// Where two recordings of the same steps part: the first call that differs
// in function, arguments, buffers or result (times, durations and threads
// aside), overall and for each function on its own, since one extra call
// shifts every call after it.
#pragma once

#include <string>

#include "recording_parser.h"

namespace tq560::recording {

// Empty when the recordings hold the same calls.
std::string differences(const Recording& a, const Recording& b);

}  // namespace tq560::recording
