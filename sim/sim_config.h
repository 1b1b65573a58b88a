// The simulated board's settings, taken from the environment of the program
// that loads it; the programs themselves read no environment.
//   TQ560SIM_SCENARIO  the scenario (see scenario.h); empty or unset: normal
//   TQ560SIM_TRACE     file that receives one line per call; unset: none
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenario.h"

namespace tq560::sim {

inline constexpr const char* kScenarioVariable = "TQ560SIM_SCENARIO";
inline constexpr const char* kTraceVariable = "TQ560SIM_TRACE";

struct SimConfig {
    Scenario scenario;
    std::string tracePath;
    // One line each, for standard error.
    std::vector<std::string> warnings;
};

// `lookup` returns a variable's value or nullopt when it is unset.
SimConfig readConfig(const std::function<std::optional<std::string>(const char*)>& lookup);

}  // namespace tq560::sim
