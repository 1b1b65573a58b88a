// The environment holds UTF-16 on Windows: a value the system's code page
// cannot spell must still come back whole.
#include "environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tq560::platform {
namespace {

TEST(Environment, AValueSetThroughTheWideApiComesBackAsUtf8) {
    // C:\数据\trace 𝄞.txt
    ASSERT_EQ(_wputenv_s(L"TQ560_PLATFORM_TEST", L"C:\\\u6570\u636E\\trace \xD834\xDD1E.txt"), 0);
    EXPECT_EQ(environmentVariable("TQ560_PLATFORM_TEST"),
              "C:\\\xE6\x95\xB0\xE6\x8D\xAE\\trace \xF0\x9D\x84\x9E.txt");
    _wputenv_s(L"TQ560_PLATFORM_TEST", L"");
}

}  // namespace
}  // namespace tq560::platform
