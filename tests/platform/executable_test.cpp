/*
 * Checks the program's reported name and folder against the directory's real entries, and the
 * module's folder against the program's.
 */
#include "executable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tq560::platform {
namespace {

TEST(Executable, NamesThisProgramAndItsFolder) {
    EXPECT_EQ(programName(), "platform_tests");
    const std::filesystem::path folder = executableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << folder;
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The stem leaves out the extension, so platform_tests.exe matches as well as
        // platform_tests.
        found = found || entry.path().stem() == "platform_tests";
    }
    EXPECT_TRUE(found) << folder;
}

TEST(Executable, CodeLinkedIntoTheProgramIsInTheProgramsFolder) {
    EXPECT_EQ(moduleDirectory(), executableDirectory());
}

}  // namespace
}  // namespace tq560::platform
