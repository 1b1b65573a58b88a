/*
 * Builds the simulator's configuration from two variables read through the given lookup, turning a
 * bad scenario item into a warning rather than a failure.
 */
#include "sim_config.h"

#include <utility>

namespace tq560::sim {

SimConfig readConfig(const std::function<std::optional<std::string>(const char*)>& lookup) {
    SimConfig config;
    if (const auto text = lookup(kScenarioVariable)) {
        ScenarioParse parsed = parseScenario(*text);
        config.scenario = parsed.scenario;
        // The scenario copied above is already the normal board in this case, so only the message
        // is left to add.
        if (!parsed.badItem.empty()) {
            config.warnings.push_back(
                std::string(kScenarioVariable) + ": bad item \"" + parsed.badItem +
                "\"; accepted: " + std::string(kScenarioSyntax) + "; using the normal board");
        }
    }
    if (auto path = lookup(kTraceVariable)) config.tracePath = std::move(*path);
    return config;
}

}  // namespace tq560::sim
