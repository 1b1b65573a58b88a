// Where a RecordingDevice's calls go: told when each call starts and when it
// has returned. The recording library keeps the lines in memory and writes
// them out at an interval (RecordingSink); the simulated board's trace writes
// each call at once (ImmediateSink).
#pragma once

#include <cstdint>

#include "call_record.h"
#include "step_record.h"

namespace tq560::recorder {

class CallSink {
public:
    virtual ~CallSink() = default;

    // A call begins: its time, thread, function and arguments. Returns the
    // ticket that `finished` takes.
    virtual std::uint64_t started(const recording::CallRecord& call) = 0;
    virtual void finished(std::uint64_t ticket, const recording::CallRecord& call) = 0;
    // What the user did, in time order with the calls; a sink that keeps no
    // steps drops them.
    virtual void step(const recording::StepRecord& /*step*/) {}
    // Writes out everything so far: the session may end here.
    virtual void flush() = 0;
};

}  // namespace tq560::recorder
