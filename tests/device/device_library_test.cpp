#include "device_library.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loaded_library.h"
#include "portable.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace tq560 {
namespace {

// The probe writes its lines in text mode.
const std::string kNewline = test::kTextLineEnd;

// Made absolute here: on Windows a path without its drive is not one.
fs::path built(const char* path) { return fs::absolute(path); }

class BindingLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tq560-bind-" + std::to_string(test::currentProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Places the probe in `probeDir` and, when given, a library at `libraryAt`.
    fs::path place(const fs::path& probeDir, const char* library, const fs::path& libraryAt) {
        fs::create_directories(root_ / probeDir);
        const fs::path probe = root_ / probeDir / built(TQ_BIND_PROBE).filename();
        fs::copy_file(built(TQ_BIND_PROBE), probe);
        if (library) {
            fs::create_directories((root_ / libraryAt).parent_path());
            fs::copy_file(built(library), root_ / libraryAt);
        }
        return probe;
    }

    test::ProgramRun run(const fs::path& probe, const char* by, const fs::path& cwd) {
        return test::runProgram(probe, {by}, cwd, root_);
    }

    fs::path root_;
};

TEST_F(BindingLayoutTest, CompleteLibraryBesideTheProgramBindsByOrdinalAndByName) {
    const auto probe = place("app", TQ_COMPLETE_LIBRARY, fs::path("app") / kLibraryFileName);
    for (const char* by : {"ordinal", "name"}) {
        const test::ProgramRun r = run(probe, by, root_);
        EXPECT_EQ(r.exitCode, 0) << by << ": " << r.err;
        EXPECT_EQ(r.out, std::string("open=1000 di=6000") + kNewline) << by;
    }
}

// In UTF-8, as the programs write paths, whatever the system's code page.
std::string utf8(const fs::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

// On Linux the install keeps the library in a folder of the suite's own
// (kInstallLibraryFolder from bin/), never in a plain lib/ beside bin/, where
// another package's libtq560 may sit; on Windows a lib folder beside the
// program's is someone else's (C:\Program Files\lib), and there is no other.
TEST_F(BindingLayoutTest, InstalledLayoutFindsTheLibraryOnlyInTheInstallsOwnFolder) {
    const fs::path bin = fs::path("prefix") / "bin";
    if (TQ_EXPECT_INSTALL_LIB_FOLDER) {
        const fs::path installed = installLibraryFolderFor(root_ / bin);
        ASSERT_FALSE(installed.empty());
        EXPECT_EQ(installed.filename(), "tq560-suite");
        const auto probe =
            place(bin, TQ_COMPLETE_LIBRARY, fs::relative(installed, root_) / kLibraryFileName);
        const test::ProgramRun r = run(probe, "ordinal", root_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, std::string("open=1000 di=6000") + kNewline);
    } else {
        EXPECT_TRUE(installLibraryFolderFor(root_ / bin).empty());
    }
    fs::remove_all(root_ / "prefix");
    const auto probe =
        place(bin, TQ_COMPLETE_LIBRARY, fs::path("prefix") / "lib" / kLibraryFileName);
    const test::ProgramRun r = run(probe, "ordinal", root_);
    EXPECT_EQ(r.exitCode, kBindFailureExitCode);
    EXPECT_EQ(r.out, "");
    // The message names the folders searched and no other.
    std::string searched = utf8(root_ / bin);
    if (TQ_EXPECT_INSTALL_LIB_FOLDER)
        searched += " or " + utf8(installLibraryFolderFor(root_ / bin));
    EXPECT_EQ(r.err, std::string("bind_probe: cannot find the board library ") + kLibraryFileName +
                         " in " + searched + kNewline);
}

// A folder named in Chinese, as on the machines the panel is written for:
// the line holds its name in UTF-8, whatever the system's code page.
TEST_F(BindingLayoutTest, AFolderNamedInChineseIsNamedRightInTheMessage) {
    const fs::path app = fs::path(u8"测试程序");
    const auto probe = place(app, nullptr, {});
    const test::ProgramRun r = run(probe, "ordinal", root_);
    EXPECT_EQ(r.exitCode, kBindFailureExitCode);
    EXPECT_TRUE(r.err.starts_with(std::string("bind_probe: cannot find the board library ") +
                                  kLibraryFileName + " in " + utf8(root_ / app)))
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line only: " << r.err;
}

TEST_F(BindingLayoutTest, MissingFunctionIsOneLineNamingFileAndFunction) {
    const auto probe = place("app", TQ_INCOMPLETE_LIBRARY, fs::path("app") / kLibraryFileName);
    for (const char* by : {"ordinal", "name"}) {
        const test::ProgramRun r = run(probe, by, root_);
        EXPECT_EQ(r.exitCode, kBindFailureExitCode) << by;
        EXPECT_EQ(r.out, "") << by;
        EXPECT_EQ(r.err, "bind_probe: the board library " +
                             (root_ / "app" / kLibraryFileName).string() +
                             " lacks function TQ560_CNT_RD (ordinal 31)" + kNewline)
            << by;
    }
}

TEST_F(BindingLayoutTest, NeverLoadsFromTheCurrentDirectory) {
    // A library in the working directory must be ignored, however convenient.
    const auto probe = place("app", TQ_COMPLETE_LIBRARY, fs::path("cwd") / kLibraryFileName);
    const test::ProgramRun r = run(probe, "ordinal", root_ / "cwd");
    EXPECT_EQ(r.exitCode, kBindFailureExitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string("bind_probe: cannot find the board library ") +
                              kLibraryFileName + " in " + (root_ / "app").string(),
                          0),
              0u)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line only: " << r.err;
}

TEST(DeviceLibrary, UnloadableFileIsReportedWithItsName) {
    const fs::path file = fs::absolute(fs::path("nonexistent-tq560-dir") / kLibraryFileName);
    std::string error;
    auto lib = DeviceLibrary::open(file, BindBy::Name, error);
    EXPECT_EQ(lib, nullptr);
    EXPECT_EQ(error.rfind("cannot load the board library " + file.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// One call of each of the 15 functions, with arguments that differ from one
// another, and what the library must have received.
struct ContractCall {
    int ordinal;
    std::function<std::int32_t(Device&)> call;
    std::string received;
};

std::int32_t codes[16];
char boardText[kBoardInfoSize];
std::int32_t counterState;

const std::vector<ContractCall>& contractCalls() {
    static const std::vector<ContractCall> calls{
        {1, [](Device& d) { return d.TQ560_OpenDevice(5); }, "TQ560_OpenDevice(5)"},
        {2, [](Device& d) { return d.TQ560_CloseDevice(7); }, "TQ560_CloseDevice(7)"},
        {3, [](Device& d) { return d.TQ560_BoardInfo(9, boardText); }, "TQ560_BoardInfo(9,text)"},
        {6, [](Device& d) { return d.TQ560_DI(11); }, "TQ560_DI(11)"},
        {7, [](Device& d) { return d.TQ560_DO(13, 0xBEEF); }, "TQ560_DO(13,48879)"},
        {12, [](Device& d) { return d.TQ560_AD(15, 3, 2, 1, 10); }, "TQ560_AD(15,3,2,1,10)"},
        {13, [](Device& d) { return d.TQ560_AD_Scan(17, 4, 9, 3, 1, codes); },
         "TQ560_AD_Scan(17,4,9,3,1,codes)"},
        {20, [](Device& d) { return d.TQ560_IN8(19, 6); }, "TQ560_IN8(19,6)"},
        {21, [](Device& d) { return d.TQ560_OUT8(21, 6, 0xA5); }, "TQ560_OUT8(21,6,165)"},
        {22, [](Device& d) { return d.TQ560_IN16(23, 6); }, "TQ560_IN16(23,6)"},
        {23, [](Device& d) { return d.TQ560_OUT16(25, 6, 0x5AA5); }, "TQ560_OUT16(25,6,23205)"},
        {24, [](Device& d) { return d.TQ560_DA_Data(27, 1, 4095); }, "TQ560_DA_Data(27,1,4095)"},
        {25, [](Device& d) { return d.TQ560_DA_Mode(29, 1, 0); }, "TQ560_DA_Mode(29,1,0)"},
        {30, [](Device& d) { return d.TQ560_CNT_RUN(31, 1); }, "TQ560_CNT_RUN(31,1)"},
        {31, [](Device& d) { return d.TQ560_CNT_RD(33, &counterState); }, "TQ560_CNT_RD(33,state)"},
    };
    return calls;
}

// The test library returns ordinal * 1000 + the first argument.
std::int32_t expectedResult(const ContractCall& c) {
    const std::size_t open = c.received.find('(');
    return c.ordinal * 1000 + std::stoi(c.received.substr(open + 1));
}

struct LibraryUnderTest {
    const char* label;
    const char* path;
};

// The complete test library in every calling convention built here.
const std::vector<LibraryUnderTest>& conventions() {
    static const std::vector<LibraryUnderTest> libraries {
        {"usual", TQ_COMPLETE_LIBRARY},
#if defined(TQ_CDECL_LIBRARY)
            {"cdecl", TQ_CDECL_LIBRARY},
#endif
    };
    return libraries;
}

TEST(DeviceLibrary, BindsEachFunctionToItsOwnByOrdinalAndByName) {
    for (const LibraryUnderTest& library : conventions()) {
        for (BindBy by : {BindBy::Ordinal, BindBy::Name}) {
            SCOPED_TRACE(std::string(library.label) +
                         (by == BindBy::Ordinal ? " by ordinal" : " by name"));
            std::string error;
            auto lib = DeviceLibrary::open(built(library.path), by, error);
            ASSERT_NE(lib, nullptr) << error;
            for (const ContractCall& c : contractCalls()) {
                EXPECT_EQ(c.call(*lib), expectedResult(c)) << c.received;
                EXPECT_EQ(test::lastCallOfLoaded(built(library.path)), c.received);
            }
            EXPECT_STREQ(boardText, "test board 9");
            EXPECT_EQ(counterState, 31);
            EXPECT_EQ(codes[0], 104);
            EXPECT_EQ(codes[5], 109);
            EXPECT_EQ(codes[6], 0);  // nothing past the last channel
        }
    }
}

#if defined(TQ560_FOREIGN_CALL)
std::uintptr_t stackPointer() {
    std::uintptr_t sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    return sp;
}

// A callee that pops its own arguments (__stdcall) and one that leaves them
// (__cdecl) both leave the stack as they found it, over many calls.
TEST(DeviceLibrary, EitherCallingConventionLeavesTheStackIntact) {
    for (const LibraryUnderTest& library : conventions()) {
        SCOPED_TRACE(library.label);
        std::string error;
        auto lib = DeviceLibrary::open(built(library.path), BindBy::Ordinal, error);
        ASSERT_NE(lib, nullptr) << error;
        volatile std::uint32_t canary[4] = {0xC0FFEE01u, 0xC0FFEE02u, 0xC0FFEE03u, 0xC0FFEE04u};
        // Taken at the same point of every round: a convention mismatch would
        // move it by the arguments' size each round.
        std::uintptr_t firstRound = 0;
        bool resultsRight = true;
        bool stackKept = true;
        for (int round = 0; round < 20000; ++round) {
            for (const ContractCall& c : contractCalls()) {
                resultsRight = resultsRight && c.call(*lib) == expectedResult(c);
            }
            const std::uintptr_t sp = stackPointer();
            if (round == 0) firstRound = sp;
            stackKept = stackKept && sp == firstRound;
        }
        EXPECT_TRUE(resultsRight);
        EXPECT_TRUE(stackKept);
        EXPECT_EQ(canary[0], 0xC0FFEE01u);
        EXPECT_EQ(canary[3], 0xC0FFEE04u);
    }
}
#endif

#if defined(TQ_ORDINAL_ONLY_LIBRARY)
// Ordinals decide, not names: in this library every plain name belongs to
// another function than the ordinal's.
TEST(DeviceLibrary, OrdinalsBindTheRightFunctionsWhereNamesAreDecoys) {
    const fs::path path = built(TQ_ORDINAL_ONLY_LIBRARY);
    std::string error;
    auto byOrdinal = DeviceLibrary::open(path, BindBy::Ordinal, error);
    ASSERT_NE(byOrdinal, nullptr) << error;
    for (const ContractCall& c : contractCalls()) {
        EXPECT_EQ(c.call(*byOrdinal), expectedResult(c)) << c.received;
        EXPECT_EQ(test::lastCallOfLoaded(path), c.received);
    }
    byOrdinal.reset();

    auto byName = DeviceLibrary::open(path, BindBy::Name, error);
    ASSERT_NE(byName, nullptr) << error;
    EXPECT_EQ(byName->TQ560_DI(11), 7011);  // TQ560_DO's result
    EXPECT_EQ(test::lastCallOfLoaded(path).rfind("TQ560_DO(11,", 0), 0u)
        << test::lastCallOfLoaded(path);
}
#endif

}  // namespace
}  // namespace tq560
