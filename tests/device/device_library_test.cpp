#include "device_library.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tq560 {
namespace {

struct ProbeRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BindingLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tq560-bind-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Places the probe at `probeDir` and, when given, a library at `libraryAt`.
    fs::path place(const fs::path& probeDir, const char* library, const fs::path& libraryAt) {
        fs::create_directories(root_ / probeDir);
        const fs::path probe = root_ / probeDir / "bind_probe";
        fs::copy_file(TQ_BIND_PROBE, probe);
        if (library) {
            fs::create_directories((root_ / libraryAt).parent_path());
            fs::copy_file(library, root_ / libraryAt);
        }
        return probe;
    }

    ProbeRun run(const fs::path& probe, const char* by, const fs::path& cwd) {
        const fs::path out = root_ / "stdout.txt";
        const fs::path err = root_ / "stderr.txt";
        const std::string cmd = "cd '" + cwd.string() + "' && '" + probe.string() + "' " + by +
                                " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        ProbeRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }

    fs::path root_;
};

TEST_F(BindingLayoutTest, CompleteLibraryBesideTheProgramBindsByOrdinalAndByName) {
    const auto probe = place("app", TQ_COMPLETE_LIBRARY, "app/libtq560.so");
    for (const char* by : {"ordinal", "name"}) {
        const ProbeRun r = run(probe, by, root_);
        EXPECT_EQ(r.exitCode, 0) << by << ": " << r.err;
        EXPECT_EQ(r.out, "open=42 di=4660\n") << by;
    }
}

TEST_F(BindingLayoutTest, InstalledLayoutFindsTheLibraryInLib) {
    const auto probe = place("prefix/bin", TQ_COMPLETE_LIBRARY, "prefix/lib/libtq560.so");
    const ProbeRun r = run(probe, "ordinal", root_);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "open=42 di=4660\n");
}

TEST_F(BindingLayoutTest, MissingFunctionIsOneLineNamingFileAndFunction) {
    const auto probe = place("app", TQ_INCOMPLETE_LIBRARY, "app/libtq560.so");
    const ProbeRun r = run(probe, "ordinal", root_);
    EXPECT_EQ(r.exitCode, kBindFailureExitCode);
    EXPECT_EQ(r.out, "");
    const std::string expected = "bind_probe: the board library " +
                                 (root_ / "app/libtq560.so").string() +
                                 " lacks function TQ560_CNT_RD (ordinal 31)\n";
    EXPECT_EQ(r.err, expected);
}

TEST_F(BindingLayoutTest, NeverLoadsFromTheCurrentDirectory) {
    // A library in the working directory must be ignored, however convenient.
    const auto probe = place("app", TQ_COMPLETE_LIBRARY, "cwd/libtq560.so");
    const ProbeRun r = run(probe, "ordinal", root_ / "cwd");
    EXPECT_EQ(r.exitCode, kBindFailureExitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(
        r.err.find("cannot find the board library libtq560.so in " + (root_ / "app").string()),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line only: " << r.err;
}

TEST(DeviceLibrary, UnloadableFileIsReportedWithItsName) {
    std::string error;
    auto lib = DeviceLibrary::open("/nonexistent/libtq560.so", BindBy::Name, error);
    EXPECT_EQ(lib, nullptr);
    EXPECT_EQ(error.rfind("cannot load the board library /nonexistent/libtq560.so: ", 0), 0u)
        << error;
}

TEST(DeviceLibrary, ForwardsEveryCallToTheLoadedFunctions) {
    std::string error;
    auto lib = DeviceLibrary::open(TQ_COMPLETE_LIBRARY, BindBy::Ordinal, error);
    ASSERT_NE(lib, nullptr) << error;
    std::int32_t state = 7;
    EXPECT_EQ(lib->TQ560_OpenDevice(0), 42);
    EXPECT_EQ(lib->TQ560_AD(42, 5, 2, 0, 10), 105);
    EXPECT_EQ(lib->TQ560_IN8(42, 6), 0x55);
    EXPECT_EQ(lib->TQ560_IN16(42, 6), 0x5555);
    EXPECT_EQ(lib->TQ560_CNT_RD(42, &state), 1000);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(lib->TQ560_AD_Scan(42, 0, 15, 2, 0, nullptr), -1);
}

}  // namespace
}  // namespace tq560
