/*
 * Checks how readConfig builds the scenario, the trace path and the warnings from two environment
 * variables. The tests pass it a lookup over a map, so the process's real environment is neither
 * read nor changed.
 */
#include "sim_config.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tq560::sim {
namespace {

SimConfig configFrom(const std::map<std::string, std::string>& environment) {
    // A missing name gives nullopt and an empty value an empty string, so both cases can be
    // tested.
    return readConfig([&](const char* name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    });
}

TEST(SimConfig, UnsetOrEmptyMeansTheNormalBoardWithoutTrace) {
    for (const auto& environment :
         {std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"TQ560SIM_SCENARIO", ""}, {"TQ560SIM_TRACE", ""}}}) {
        const SimConfig config = configFrom(environment);
        EXPECT_TRUE(config.scenario == Scenario{});
        EXPECT_EQ(config.tracePath, "");
        EXPECT_TRUE(config.warnings.empty());
    }
}

TEST(SimConfig, ReadsScenarioAndTraceFile) {
    const SimConfig config =
        configFrom({{"TQ560SIM_SCENARIO", "dead=2,freq=50"}, {"TQ560SIM_TRACE", "/tmp/calls.log"}});
    EXPECT_EQ(config.scenario.deadAfterCalls, 2);
    EXPECT_EQ(config.scenario.frequencyHz, 50);
    EXPECT_EQ(config.tracePath, "/tmp/calls.log");
    EXPECT_TRUE(config.warnings.empty());
}

TEST(SimConfig, MalformedScenarioGivesOneLineNamingVariableItemAndChoices) {
    const SimConfig config = configFrom({{"TQ560SIM_SCENARIO", "noboard,freq=fast"}});
    // The valid "noboard" before the bad item is dropped as well.
    EXPECT_TRUE(config.scenario == Scenario{});
    // An assertion that ends the test, since the next line reads element 0.
    ASSERT_EQ(config.warnings.size(), 1u);
    const std::string& line = config.warnings[0];
    // The warning has to stay on one line, and below it must quote the bad item and list the
    // choices.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    for (const char* part : {"TQ560SIM_SCENARIO", "\"freq=fast\"", "freq=HZ", "noboard",
                             "latency=MS", "normal board"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
    }
}

}  // namespace
}  // namespace tq560::sim
