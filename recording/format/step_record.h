// One thing the user did, as a recording holds it (recording/FORMAT.md,
// "Step lines"): when, on which thread, what kind of step, in which window
// and on which control, the step's two numbers and the text the user saw.
#pragma once

#include <cstdint>
#include <string>

namespace tq560::recording {

struct StepRecord {
    std::int64_t timeNs = 0;
    std::uint32_t thread = 1;
    // A lower-case word: click, select, scroll, timer, menu, box, key.
    std::string kind;
    // The dialog's template id (0 for the console) and the control's id (the
    // timer's, the menu command's, the box's answer, the key's code).
    std::int32_t window = 0;
    std::int32_t control = 0;
    // What the kind says: a check box's new state, a list position, a
    // scroll code and the thumb's position.
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string text;

    bool operator==(const StepRecord&) const = default;
};

}  // namespace tq560::recording
