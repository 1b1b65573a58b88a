// ts_tq560 next to a board library it cannot use, or next to none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "child_process.h"

namespace tq560::test {
namespace {

namespace fs = std::filesystem;

// An installed copy of the program in a directory of its own; removed afterwards.
class Installation {
public:
    Installation() {
        std::string pattern = (fs::temp_directory_path() / "ts_tq560_XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        fs::create_directories(bin());
        fs::copy_file(TS_TQ560_PATH, program());
        fs::permissions(program(), fs::perms::owner_all);
    }
    ~Installation() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    // bin/ and no lib/, so that nothing outside this directory is looked at.
    fs::path bin() const { return root_ / "bin"; }
    fs::path program() const { return bin() / "ts_tq560"; }

private:
    fs::path root_;
};

struct BindCase {
    const char* name;
    bool withLibrary;
    std::vector<std::string> named;  // texts the one message line holds
};

void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class TsTq560Binding : public ::testing::TestWithParam<BindCase> {};

TEST_P(TsTq560Binding, FailsWithOneLineAndExitCode2) {
    const BindCase& c = GetParam();
    Installation install;
    const fs::path library = install.bin() / "libtq560.so";
    if (c.withLibrary) fs::copy_file(LACKING_LIBRARY_PATH, library);

    const PipedRun run = runPiped(install.program().string(), {}, "/dev/null");

    ASSERT_TRUE(run.end) << "still running";
    EXPECT_TRUE(run.end->exited && run.end->exitCode == 2) << describe(*run.end);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("ts_tq560: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    EXPECT_EQ(occurrences(run.err, "\n"), 1u) << run.err;
    for (const std::string& text : c.named) {
        const std::string expected = text == "<library>" ? library.string() : text;
        EXPECT_NE(run.err.find(expected), std::string::npos)
            << "no " << expected << " in " << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, TsTq560Binding,
    ::testing::Values(BindCase{"LacksAFunction", true, {"<library>", "TQ560_CNT_RD"}},
                      BindCase{"NoLibrary", false, {"libtq560.so"}}),
    [](const ::testing::TestParamInfo<BindCase>& p) { return p.param.name; });

}  // namespace
}  // namespace tq560::test
