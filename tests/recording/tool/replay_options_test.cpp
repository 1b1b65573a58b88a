/*
 * Replay speeds are parsed strictly and options become comma-led items, ready to append to a
 * scenario.
 */
#include "replay_options.h"

#include <gtest/gtest.h>

namespace tq560::recording {
namespace {

TEST(ReplayOptions, SpeedIsAWholeNumberFromOneToAThousand) {
    EXPECT_EQ(parseSpeed("1"), 1);
    EXPECT_EQ(parseSpeed("10"), 10);
    EXPECT_EQ(parseSpeed("1000"), 1000);
    for (const char* bad : {"0", "1001", "-2", "2.5", "10x", "", " 3"}) {
        EXPECT_FALSE(parseSpeed(bad)) << bad;
    }
}

TEST(ReplayOptions, AreToldToTheSimulatedBoardAsScenarioItems) {
    EXPECT_EQ(scenarioItems({}), "");
    EXPECT_EQ(scenarioItems({10, false}), ",speed=10");
    // Speed 1 is the default and gets no item, even beside another option.
    EXPECT_EQ(scenarioItems({1, true}), ",byhand");
}

}  // namespace
}  // namespace tq560::recording
