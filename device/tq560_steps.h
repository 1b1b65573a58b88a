// The steps export: what a board library of this suite offers beside the 15
// functions, so that a program can tell it what its user did (the recording
// library writes it down) and, while the simulated board replays a
// recording, take back the recorded steps to play. Looked up by name only;
// the maker's library has no such export, and a program that finds none, or
// a null table, does what it always did. Plain C and the platform's default
// calling convention (__cdecl on 32-bit Windows) on both sides, since both
// are built here.
#pragma once

#include <cstdint>

#include "tq560_contract.h"

extern "C" {

// One step (recording/FORMAT.md, "Step lines"); texts in UTF-8, owned by
// the side that fills the step and valid until its next call.
struct TQ560_Step {
    const char* kind;
    std::int32_t window;
    std::int32_t control;
    std::int32_t a;
    std::int32_t b;
    const char* text;
};

struct TQ560_StepTable {
    // kStepTableVersion of the library that made it.
    std::int32_t version;
    // The user took `step` now; the library stamps its time and thread.
    void (*took)(const TQ560_Step* step);
    // Null unless the library replays a recording with steps: the next
    // recorded step in `step` and when it was taken, in nanoseconds since
    // the session's first step or call; 0 when no step is left, else 1.
    std::int32_t (*next)(TQ560_Step* step, std::int64_t* sinceStartNs);
    // Null unless replaying: the player's last word on the replay, one line,
    // said where the replay's own end line is said.
    void (*ended)(const char* line);
};

// The table a library gives a program that knows `version`, or null.
using TQ560_StepsFn = const TQ560_StepTable* (*)(std::int32_t version);

TQ560_EXPORT const TQ560_StepTable* TQ560REC_Steps(std::int32_t version);
}

namespace tq560 {
inline constexpr const char* kStepsExportName = "TQ560REC_Steps";
inline constexpr std::int32_t kStepTableVersion = 1;
}  // namespace tq560
