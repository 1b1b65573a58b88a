// Built beside a board library that lacks TQ560_CNT_RD, so binding fails
// the way it does for a user with a wrong library.
#include "library_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executable.h"

namespace tq560 {
namespace {

TEST(LibraryStartup, AFailureIsOneLineOnStandardErrorAndTheSameLineForTheProgram) {
    std::vector<std::string> shown;
    ::testing::internal::CaptureStderr();
    // The capture has to begin before this call, or the line would go to the real standard error.
    const auto library =
        bindBoardLibrary(BindBy::Ordinal, [&](const std::string& line) { shown.push_back(line); });
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(library, nullptr);
    // Stops the test unless exactly one line came, because the checks below index shown[0].
    ASSERT_EQ(shown.size(), 1u);
    // The callback gets the line without a newline; standard error gets the same text with one
    // added.
    EXPECT_EQ(err, shown[0] + "\n");
    EXPECT_TRUE(shown[0].starts_with(platform::programName() + ": ")) << shown[0];
    // Naming the function shows that binding failed on it, not that the library file was not
    // found.
    EXPECT_NE(shown[0].find("TQ560_CNT_RD"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find('\n'), std::string::npos) << shown[0];
}

TEST(LibraryStartup, WithoutAWayToShowItTheLineStillGoesToStandardError) {
    ::testing::internal::CaptureStderr();
    const auto library = bindBoardLibrary(BindBy::Name);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(library, nullptr);
    EXPECT_TRUE(err.starts_with(platform::programName() + ": ")) << err;
    EXPECT_NE(err.find("TQ560_CNT_RD"), std::string::npos) << err;
    // The first newline is also the last character, so exactly one line was written.
    EXPECT_TRUE(err.ends_with("\n") && err.find('\n') == err.size() - 1) << err;
}

}  // namespace
}  // namespace tq560
