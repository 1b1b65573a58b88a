#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "portable.h"
#include "provenance.h"

namespace tq560::provenance {
namespace {

// The real version, whatever the program's manifest says; under Wine, Wine's.
TEST(SystemName, IsWindowsWithItsVersionAndBuild) {
    const std::string name = systemName();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(name, parts,
                                 std::regex(R"(Windows (\d+)\.(\d+)\.(\d+)( \(Wine [^)]+\))?)")))
        << name;
    EXPECT_GE(std::stoi(parts[1]), 6) << name;
}

TEST(FileVersion, IsTheFixedVersionOfTheResourceOrNone) {
    EXPECT_EQ(fileVersion(std::filesystem::absolute(TQ560SIM_LIBRARY_PATH)),
              TQ_EXPECTED_SIM_FILE_VERSION);
    const std::filesystem::path plain =
        std::filesystem::path(::testing::TempDir()) /
        ("tq560_no_version_" + std::to_string(test::currentProcessId()) + ".dll");
    std::ofstream(plain, std::ios::binary) << "MZ not really";
    EXPECT_EQ(fileVersion(plain), "");
    std::filesystem::remove(plain);
    EXPECT_EQ(fileVersion(plain), "");
}

}  // namespace
}  // namespace tq560::provenance
