/*
 * Sets a variable, reads it back unchanged, then unsets it and expects nullopt, so an unset
 * variable is told apart from a value.
 */
#include "environment.h"

#include <gtest/gtest.h>

#include "portable.h"

namespace tq560::platform {
namespace {

TEST(Environment, AVariableIsItsValueAndAnUnsetOneIsNone) {
    test::setEnvironment("TQ560_PLATFORM_TEST", "C:\\calls.txt");
    EXPECT_EQ(environmentVariable("TQ560_PLATFORM_TEST"), "C:\\calls.txt");
    test::unsetEnvironment("TQ560_PLATFORM_TEST");
    EXPECT_EQ(environmentVariable("TQ560_PLATFORM_TEST"), std::nullopt);
}

}  // namespace
}  // namespace tq560::platform
