// What the walk-through needs from the screen and keyboard it runs on.
#pragma once

#include <string_view>

namespace tq560 {

inline constexpr int kEscKey = 27;

class Console {
public:
    virtual ~Console() = default;

    // Shows the text at once, also a prompt that does not end its line.
    virtual void print(std::string_view text) = 0;
    // Waits for one key press without echo; kEscKey for Esc.
    virtual int readKey() = 0;
    // Returns when the tone has ended.
    virtual void tone(int frequencyHz, int milliseconds) = 0;
};

}  // namespace tq560
