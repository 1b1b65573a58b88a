#include "sim_config.h"

namespace tq560::sim {

SimConfig readConfig(const std::function<const char*(const char*)>& lookup) {
    SimConfig config;
    if (const char* text = lookup(kScenarioVariable)) {
        ScenarioParse parsed = parseScenario(text);
        config.scenario = parsed.scenario;
        if (!parsed.badItem.empty()) {
            config.warnings.push_back(
                std::string(kScenarioVariable) + ": bad item \"" + parsed.badItem +
                "\"; accepted: " + std::string(kScenarioSyntax) + "; using the normal board");
        }
    }
    if (const char* path = lookup(kTraceVariable)) config.tracePath = path;
    return config;
}

}  // namespace tq560::sim
