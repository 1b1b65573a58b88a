// The console's key source with the board library's steps: each key the
// walk-through reads goes to a library that records steps; while the
// simulated board replays a recording with steps, the keys come from the
// recording, each at its recorded time (shortened by the replay's speed),
// and the terminal's own keys are not read. Where the walk-through waits for
// a key the recording does not have, the replay says so and the user's keys
// take over.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "board_steps.h"
#include "console.h"

namespace tq560 {

class StepsConsole : public Console {
public:
    StepsConsole(Console& keys, BoardSteps steps);
    // Says how far the replay got, when it had not come to its end.
    ~StepsConsole() override;
    StepsConsole(const StepsConsole&) = delete;
    StepsConsole& operator=(const StepsConsole&) = delete;

    void print(std::string_view text) override { keys_.print(text); }
    int readKey() override;
    void tone(int frequencyHz, int milliseconds) override { keys_.tone(frequencyHz, milliseconds); }

    // The key as a step's text shows it: the character, "Esc", or "#<code>".
    static std::string keyText(int key);

private:
    void leave(const std::string& why);

    Console& keys_;
    BoardSteps steps_;
    bool playing_ = false;
    std::size_t played_ = 0;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace tq560
