/*
 * Checks a speed given as text and writes a way of playing as scenario items, in which default
 * values leave no trace.
 */
#include "replay_options.h"

#include <charconv>

namespace tq560::recording {

std::optional<int> parseSpeed(std::string_view text) {
    int speed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // Text left over after the number is refused, so 10x is none.
    if (ec != std::errc() || end != text.data() + text.size() || speed < 1 ||
        speed > ReplayPlay::kMaxSpeed) {
        return std::nullopt;
    }
    return speed;
}

std::string scenarioItems(const ReplayPlay& play) {
    std::string items;
    if (play.byHand) items += ",byhand";
    if (play.speed != 1) items += ",speed=" + std::to_string(play.speed);
    return items;
}

}  // namespace tq560::recording
