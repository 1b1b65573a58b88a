// What a step player plays its steps into: the dialogs of this layer
// (dialogStage), or a program's own window that is built otherwise. The
// player keeps the time and compares what the program did; a stage only
// gives one step through the user's input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "steps.h"

namespace ui {

struct RecordedStep {
    UserStep step;
    // When it was taken, since the session's start, at the replay's speed.
    std::int64_t atNs = 0;
};

class StepStage {
public:
    virtual ~StepStage() = default;
    // Gives steps[index] to the program as its user gave it; false with
    // `why` when it cannot be given. The steps after it are there for a
    // step that spans several (a thumb dragged through its positions).
    virtual bool perform(const std::vector<RecordedStep>& steps, std::size_t index,
                         std::string& why) = 0;
};

// The dialogs shown (Dialog::live()) and the message boxes they open.
std::unique_ptr<StepStage> dialogStage();

}  // namespace ui
