// The self-test: the stages the wiring and the board type allow, run in
// order against one board, their findings gathered for the writers.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "board.h"
#include "device.h"
#include "pace.h"
#include "stage.h"
#include "wiring.h"

namespace tq560::selftest {

enum class BoardType { TQ560, TQ560L };

enum class End {
    Tested,   // every stage ran
    NoBoard,  // the board did not open
    Stopped,  // the board stopped answering during `stoppedStage`
};

struct RunResult {
    Findings findings;
    End end = End::Tested;
    std::string stoppedStage;
    std::string reason;  // for NoBoard and Stopped: one line
    std::int64_t calls = 0;
    std::chrono::nanoseconds took{0};
    // Each stage's name and the number of calls made before it began.
    std::vector<std::pair<std::string, std::int64_t>> stageStarts;

    bool anyFailure() const;
};

RunResult runSelfTest(Device& device, const Wiring& wiring, BoardType type, Pace& pace,
                      const Progress& progress = {});

// 0: all pass; 1: something fails; 2: it could not test.
int exitCode(const RunResult& result);

}  // namespace tq560::selftest
