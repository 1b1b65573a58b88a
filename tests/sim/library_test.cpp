// The built libtq560.so, loaded and bound the way the programs do it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device_library.h"
#include "portable.h"

namespace tq560 {
namespace {

// Made absolute here: on Windows a path without its drive is not one.
std::filesystem::path libraryPath() { return std::filesystem::absolute(TQ560SIM_LIBRARY_PATH); }

std::unique_ptr<DeviceLibrary> loadSimulatedBoard() {
    std::string error;
    std::unique_ptr<DeviceLibrary> library =
        DeviceLibrary::open(libraryPath(), BindBy::Ordinal, error);
    EXPECT_NE(library, nullptr) << error;
    return library;
}

// The library reads its settings at its first call in a process, so every
// test here sets them before that: a trace file of its own, the normal board.
class SimulatedBoardLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tracePath_ = new std::filesystem::path(
            std::filesystem::path(::testing::TempDir()) /
            ("tq560sim_library_" + std::to_string(test::currentProcessId()) + ".log"));
        std::filesystem::remove(*tracePath_);
        test::setEnvironment("TQ560SIM_TRACE", tracePath_->string().c_str());
        test::unsetEnvironment("TQ560SIM_SCENARIO");
    }
    static void TearDownTestSuite() {
        std::filesystem::remove(*tracePath_);
        delete tracePath_;
        tracePath_ = nullptr;
    }

    // The call lines, without the session's header.
    static std::vector<std::string> traceLines() {
        std::ifstream in(*tracePath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("tq560-recording ", 0) != 0) lines.push_back(line);
        }
        return lines;
    }

    static std::filesystem::path* tracePath_;
};

std::filesystem::path* SimulatedBoardLibrary::tracePath_ = nullptr;

TEST_F(SimulatedBoardLibrary, BindsByOrdinalAndBehavesAsTheBoard) {
    std::unique_ptr<DeviceLibrary> board = loadSimulatedBoard();
    ASSERT_NE(board, nullptr);
    const std::int32_t h = board->TQ560_OpenDevice(0);
    ASSERT_EQ(h, 0);

    std::array<char, kBoardInfoSize> text;
    text.fill('x');
    board->TQ560_BoardInfo(h, text.data());
    const auto nul = std::find(text.begin(), text.end(), '\0');
    ASSERT_NE(nul, text.end());
    EXPECT_NE(std::string(text.begin(), nul).find("simulated"), std::string::npos);

    ASSERT_EQ(board->TQ560_DA_Mode(h, 1, 0), 0);
    ASSERT_EQ(board->TQ560_DA_Data(h, 0, 3072), 0);  // +2.5 V
    EXPECT_NEAR(board->TQ560_AD(h, 0, 2, 0, 10), 3072, 2);

    ASSERT_EQ(board->TQ560_DO(h, 0x1234), 0);
    EXPECT_EQ(board->TQ560_DI(h) & 0x7FFF, 0x1234);

    ASSERT_EQ(board->TQ560_OUT16(h, 6, 0x5555), 0);
    EXPECT_EQ(board->TQ560_IN8(h, 6), 0x55);

    std::array<std::int32_t, 18> codes;
    codes.fill(-1);
    ASSERT_EQ(board->TQ560_AD_Scan(h, 0, 15, 2, 0, &codes[1]), 0);
    EXPECT_EQ(codes[0], -1);
    EXPECT_EQ(codes[17], -1);
    EXPECT_NEAR(codes[1 + 8], 2048, 1);  // ground

    std::int32_t state = 5;
    ASSERT_EQ(board->TQ560_CNT_RUN(h, 1), 0);
    board->TQ560_CNT_RD(h, &state);
    EXPECT_NE(state, 0);  // the gate has just opened

    EXPECT_EQ(board->TQ560_AD(h, 16, 2, 0, 10), -1);
    EXPECT_EQ(board->TQ560_CloseDevice(h), 0);
    EXPECT_EQ(board->TQ560_DI(h), -1);
    board->TQ560_CloseDevice(-1);
}

TEST_F(SimulatedBoardLibrary, WritesEachCallToTheTraceFile) {
    std::unique_ptr<DeviceLibrary> board = loadSimulatedBoard();
    ASSERT_NE(board, nullptr);
    const std::size_t before = traceLines().size();
    ASSERT_EQ(board->TQ560_OpenDevice(0), 0);
    const std::int32_t code = board->TQ560_AD(0, 7, 3, 0, 10);
    std::int32_t state = 5;
    ASSERT_EQ(board->TQ560_CNT_RUN(0, 0), 0);
    const std::int32_t count = board->TQ560_CNT_RD(0, &state);
    ASSERT_EQ(board->TQ560_CloseDevice(0), 0);

    // The calls without their times, thread and durations.
    std::vector<std::string> lines;
    for (const std::string& line : traceLines()) {
        std::size_t at = 0;
        for (int field = 0; field < 3 && at != std::string::npos; ++field)
            at = line.find(' ', at + 1);
        lines.push_back(at == std::string::npos ? line : line.substr(at + 1));
    }
    ASSERT_EQ(lines.size(), before + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{
                  "TQ560_OpenDevice(0) = 0",
                  "TQ560_AD(0,7,3,0,10) = " + std::to_string(code),
                  "TQ560_CNT_RUN(0,0) = 0",
                  "TQ560_CNT_RD(0,state=0) = " + std::to_string(count),
                  "TQ560_CloseDevice(0) = 0",
              }));
}

// Each of these runs in a fresh process, so that the library meets the
// environment set here at its first call.
class SimulatedBoardEnvironmentDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    [[noreturn]] static void exitWithOpenResult(const char* scenario, const char* trace) {
        test::setEnvironment("TQ560SIM_SCENARIO", scenario);
        if (trace) {
            test::setEnvironment("TQ560SIM_TRACE", trace);
        } else {
            test::unsetEnvironment("TQ560SIM_TRACE");
        }
        std::string error;
        auto board = DeviceLibrary::open(libraryPath(), BindBy::Name, error);
        std::exit(board ? 10 + board->TQ560_OpenDevice(0) : 99);
    }
};

TEST_F(SimulatedBoardEnvironmentDeathTest, ScenarioVariableSelectsNoBoard) {
    EXPECT_EXIT(exitWithOpenResult("noboard", nullptr), ::testing::ExitedWithCode(9), "");
}

TEST_F(SimulatedBoardEnvironmentDeathTest, MalformedScenarioWarnsAndGivesTheNormalBoard) {
    EXPECT_EXIT(exitWithOpenResult("noboard,freq=fast", nullptr), ::testing::ExitedWithCode(10),
                "TQ560SIM_SCENARIO: bad item \"freq=fast\"; accepted: .*noboard");
}

TEST_F(SimulatedBoardEnvironmentDeathTest, UnwritableTraceWarnsAndTheBoardStillWorks) {
    EXPECT_EXIT(exitWithOpenResult("", "/nonexistent-tq560sim-dir/calls.log"),
                ::testing::ExitedWithCode(10),
                "TQ560SIM_TRACE: cannot open /nonexistent-tq560sim-dir/calls.log");
}

// A recording to replay, in a file of this process's own.
std::string writeRecording(const std::string& name, const std::string& text) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) /
        ("tq560sim_" + name + "_" + std::to_string(test::currentProcessId()) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Opens the board twice and reads register 6: the recording answers the first
// open (with a handle no model board gives) and the read; the second open is
// the model board's. The exit code is the sum of the results.
[[noreturn]] void exitWithReplayedResults(const std::string& scenario) {
    test::setEnvironment("TQ560SIM_SCENARIO", scenario.c_str());
    test::unsetEnvironment("TQ560SIM_TRACE");
    std::string error;
    auto board = DeviceLibrary::open(libraryPath(), BindBy::Name, error);
    if (!board) std::exit(99);
    const std::int32_t first = board->TQ560_OpenDevice(0);
    const std::int32_t second = board->TQ560_OpenDevice(0);
    const std::int32_t input = board->TQ560_IN16(0, 6);
    board.reset();
    std::exit(first + second + input);
}

TEST_F(SimulatedBoardEnvironmentDeathTest, ReplayAnswersFromTheRecordingAndCountsTheRest) {
    const std::string file = writeRecording("replay",
                                            "tq560-recording 1\n"
                                            "1.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 7\n"
                                            "1.000002000 t1 0.000001000 TQ560_IN16(0,6) = 30\n");
    // 7 + the model board's 0 + 30.
    EXPECT_EXIT(exitWithReplayedResults("replay=" + file), ::testing::ExitedWithCode(37),
                // The file of the child process, which has a number of its own;
                // a regular expression that both GoogleTest's own (Windows)
                // and POSIX's read alike.
                "^TQ560SIM_SCENARIO: replay of .*tq560sim_replay_.*\\.txt"
                ": 2 calls answered from the recording, 1 not \\(answered by the model "
                "board\\)\r?\n"
                // Each call not answered, with why.
                "TQ560SIM_SCENARIO: replay of .*tq560sim_replay_.*\\.txt: not answered: "
                "TQ560_OpenDevice\\(0\\): its one recorded call \\(line 2\\) was answered "
                "before\r?\n$");
    std::filesystem::remove(file);
}

TEST_F(SimulatedBoardEnvironmentDeathTest, MalformedRecordingNamesTheLineAndGivesTheNormalBoard) {
    const std::string file = writeRecording("malformed",
                                            "tq560-recording 1\n"
                                            "1.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 7\n"
                                            "1.000002000 t1 0.000001000 TQ560_IN16(0,6) =\n");
    // noboard goes too: the normal board opens twice (0) and reads 0.
    EXPECT_EXIT(exitWithReplayedResults("noboard,replay=" + file), ::testing::ExitedWithCode(0),
                "^TQ560SIM_SCENARIO: replay=.*tq560sim_malformed_.*\\.txt: line 3: bad result; "
                "using the normal board\r?\n$");
    std::filesystem::remove(file);
}

#if defined(TQ560SIM_ORDINAL_ONLY_PATH)
// The variants of the board that the programs' end-to-end tests use.
TEST(SimulatedBoardVariants, OrdinalOnlyBoardWorksByOrdinalAndItsNamesAreDecoys) {
    std::string error;
    auto byOrdinal = DeviceLibrary::open(std::filesystem::absolute(TQ560SIM_ORDINAL_ONLY_PATH),
                                         BindBy::Ordinal, error);
    ASSERT_NE(byOrdinal, nullptr) << error;
    const std::int32_t h = byOrdinal->TQ560_OpenDevice(0);
    ASSERT_EQ(h, 0);
    std::int32_t state = 12345;
    EXPECT_EQ(byOrdinal->TQ560_CNT_RD(h, &state), 0);
    EXPECT_EQ(state, 0);

    // The name TQ560_CNT_RD leads to TQ560_OpenDevice, which leaves the state alone.
    auto byName = DeviceLibrary::open(std::filesystem::absolute(TQ560SIM_ORDINAL_ONLY_PATH),
                                      BindBy::Name, error);
    ASSERT_NE(byName, nullptr) << error;
    state = 12345;
    byName->TQ560_CNT_RD(h, &state);
    EXPECT_EQ(state, 12345);
}

TEST(SimulatedBoardVariants, MissingOrdinalBoardIsRefusedNamingTheFunction) {
    const auto path = std::filesystem::absolute(TQ560SIM_MISSING_ORDINAL_PATH);
    for (BindBy by : {BindBy::Ordinal, BindBy::Name}) {
        std::string error;
        EXPECT_EQ(DeviceLibrary::open(path, by, error), nullptr);
        EXPECT_EQ(error,
                  "the board library " + path.string() + " lacks function TQ560_IN8 (ordinal 20)");
    }
}
#endif

}  // namespace
}  // namespace tq560
