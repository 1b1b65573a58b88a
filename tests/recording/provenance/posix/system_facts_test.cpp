#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "executable.h"
#include "provenance.h"

namespace tq560::provenance {
namespace {

TEST(SystemName, IsTheKernelItsReleaseAndTheMachine) {
    std::string release;
    std::getline(std::ifstream("/proc/sys/kernel/osrelease"), release);
    ASSERT_FALSE(release.empty());
    const std::string name = systemName();
    const std::string start = "Linux " + release + " ";
    EXPECT_EQ(name.rfind(start, 0), 0u) << name;
    EXPECT_GT(name.size(), start.size()) << name;
    EXPECT_EQ(name.find(' ', start.size()), std::string::npos) << name;
}

// Linux libraries carry no version resource.
TEST(FileVersion, IsNoneOnLinux) { EXPECT_EQ(fileVersion(platform::moduleFile()), ""); }

}  // namespace
}  // namespace tq560::provenance
