/*
 * Serves key presses from a recording being replayed or from the wrapped console, and passes each
 * one to the board library as a step. Playing is decided at construction and can only be switched
 * off, by leave(), after which the wrapped console supplies the keys.
 */
#include "steps_console.h"

#include <thread>

namespace tq560 {

StepsConsole::StepsConsole(Console& keys, BoardSteps steps)
    : keys_(keys),
      steps_(steps),
      playing_(steps_.replaying()),
      start_(std::chrono::steady_clock::now()) {}

StepsConsole::~StepsConsole() {
    if (!playing_) return;
    const std::string played = std::to_string(played_);
    // A step still waiting here means the program finished first; after 3 played steps the message
    // names step 4.
    if (!steps_.next()) {
        steps_.ended(played + " of " + played + " steps played");
    } else {
        steps_.ended("the program ended before step " + std::to_string(played_ + 1) + ": " +
                     played + " steps played");
    }
}

std::string StepsConsole::keyText(int key) {
    if (key == kEscKey) return "Esc";
    // Space is left out of the range, so it reads "#32", where 'a' reads "a".
    if (key > 0x20 && key < 0x7F) return std::string(1, static_cast<char>(key));
    return "#" + std::to_string(key);
}

void StepsConsole::leave(const std::string& why) {
    // Cleared so that later keys come from the console and the destructor adds no second closing
    // message.
    playing_ = false;
    steps_.ended("left the recording at step " + std::to_string(played_ + 1) + ": " + why +
                 "; stopped driving after " + std::to_string(played_) + " steps played");
}

int StepsConsole::readKey() {
    if (playing_) {
        const auto step = steps_.next();
        if (!step) {
            // Control falls through after leave(), so this same call goes on to wait for a live
            // key.
            leave("the program waits for a key the recording does not have");
        } else if (step->kind != "key") {
            leave("the recording has " + step->kind + " " + std::to_string(step->control) +
                  ", the program waits for a key");
        } else {
            // The user's pace, as recorded.
            std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(step->sinceStartNs));
            ++played_;
            steps_.took(*step);
            return step->control;
        }
    }
    const int key = keys_.readKey();
    BoardStep step;
    step.kind = "key";
    step.control = key;
    step.text = keyText(key);
    steps_.took(step);
    return key;
}

}  // namespace tq560
