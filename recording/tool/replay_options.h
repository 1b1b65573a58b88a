// How tq560-recording replay plays a recording's steps: by themselves at the
// recorded pace or N times as fast, or not at all (the engineer drives, as
// with a recording that holds no steps). Told to the simulated board as
// scenario items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq560::recording {

struct ReplayPlay {
    static constexpr int kMaxSpeed = 1000;
    int speed = 1;
    bool byHand = false;
};

// "--speed"'s value, 1 to kMaxSpeed; nullopt when it is none.
std::optional<int> parseSpeed(std::string_view text);

// The scenario items that say it, each after a comma: ",speed=10", ",byhand";
// empty for the default.
std::string scenarioItems(const ReplayPlay& play);

}  // namespace tq560::recording
