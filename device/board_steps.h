// The board library's steps export (tq560_steps.h) as a program uses it:
// found by name when the library has it, never needed. With none, every
// call here does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device_library.h"
#include "tq560_steps.h"

namespace tq560 {

struct BoardStep {
    std::string kind;
    std::int32_t window = 0;
    std::int32_t control = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string text;
    // When the user took it, since the session's start (replay only).
    std::int64_t sinceStartNs = 0;

    bool operator==(const BoardStep&) const = default;
};

class BoardSteps {
public:
    BoardSteps() = default;
    explicit BoardSteps(const DeviceLibrary& library);
    // A table straight from a library's export (or null).
    explicit BoardSteps(const TQ560_StepTable* table) : table_(table) {}

    // The library takes steps.
    explicit operator bool() const { return table_ != nullptr; }
    void took(const BoardStep& step) const;

    // The library replays a recording that holds steps for the program to play.
    bool replaying() const { return table_ && table_->next; }
    std::optional<BoardStep> next() const;
    void ended(const std::string& line) const;

private:
    const TQ560_StepTable* table_ = nullptr;
};

}  // namespace tq560
