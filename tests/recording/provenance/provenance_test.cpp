#include "provenance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "device_library.h"
#include "executable.h"
#include "portable.h"
#include "recording_parser.h"
#include "session_start.h"

namespace tq560::provenance {
namespace {

constexpr const char* kThisProgram = "recording_provenance_tests";
constexpr const char* kMillionAs =
    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

class MadeFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("tq560_provenance_" + std::to_string(test::currentProcessId()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::filesystem::path make(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(MadeFile, DigestIsTheFilesSizeAndSha256) {
    const std::optional<FileDigest> million = digestFile(make("a.bin", std::string(1000000, 'a')));
    ASSERT_TRUE(million);
    EXPECT_EQ(million->size, 1000000u);
    EXPECT_EQ(million->sha256, kMillionAs);

    const std::optional<FileDigest> empty = digestFile(make("empty.bin", ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size, 0u);
    EXPECT_EQ(empty->sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    EXPECT_FALSE(digestFile(dir_ / "missing.dll"));
}

TEST_F(MadeFile, SessionHeaderNamesProgramBitsSystemLibraryAndSuite) {
    const recording::SessionHeader header =
        sessionHeader(make("board library.dll", "abc"), "bench board");
    EXPECT_EQ(header.board, "bench board");
    EXPECT_EQ(header.program, kThisProgram);
    EXPECT_EQ(header.bits, TQ_EXPECTED_BITS);
    EXPECT_FALSE(header.system.empty());
    EXPECT_EQ(header.library, "board library.dll");
    EXPECT_EQ(header.librarySize, 3u);
    EXPECT_EQ(header.librarySha256,
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(header.libraryVersion, "");  // the file has no version resource
    EXPECT_EQ(header.recorder, TQ_EXPECTED_SUITE_VERSION);

    // A library that cannot be read is still named.
    const recording::SessionHeader missing = sessionHeader(dir_ / "gone.dll");
    EXPECT_EQ(missing.library, "gone.dll");
    EXPECT_FALSE(missing.librarySize);
    EXPECT_EQ(missing.librarySha256, "");
}

TEST(ThisModuleFile, IsTheProgramThatTheCodeIsLinkedInto) {
    const std::filesystem::path file = platform::moduleFile();
    EXPECT_EQ(file.stem().string(), kThisProgram);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// The simulated board heads its trace with what applies to it: this
// program, and the board library it is itself.
TEST_F(MadeFile, TheSimulatedBoardsTraceNamesTheSimulatedBoard) {
    const std::filesystem::path trace = dir_ / "trace.txt";
    test::setEnvironment("TQ560SIM_TRACE", trace.string().c_str());
    test::unsetEnvironment("TQ560SIM_SCENARIO");
    const std::filesystem::path library = std::filesystem::absolute(TQ560SIM_LIBRARY_PATH);
    {
        std::string error;
        std::unique_ptr<DeviceLibrary> board = DeviceLibrary::open(library, BindBy::Ordinal, error);
        ASSERT_NE(board, nullptr) << error;
        EXPECT_EQ(board->TQ560_OpenDevice(0), 0);
    }
    test::unsetEnvironment("TQ560SIM_TRACE");

    std::ifstream in(trace, std::ios::binary);
    auto parsed = recording::parseRecording(in);
    ASSERT_TRUE(std::holds_alternative<recording::Recording>(parsed));
    const recording::Recording& recording = std::get<recording::Recording>(parsed);
    ASSERT_EQ(recording.sessions.size(), 1u);
    const recording::SessionHeader& header = recording.sessions[0].header;
    EXPECT_EQ(recording.sessions[0].version, 2);
    EXPECT_EQ(header.board.rfind("TQ560 simulated board", 0), 0u) << header.board;
    EXPECT_EQ(header.program, kThisProgram);
    EXPECT_EQ(header.bits, TQ_EXPECTED_BITS);
    EXPECT_EQ(header.library, library.filename().string());
    EXPECT_EQ(header.librarySize, std::filesystem::file_size(library));
    const std::optional<FileDigest> digest = digestFile(library);
    ASSERT_TRUE(digest);
    EXPECT_EQ(header.librarySha256, digest->sha256);
    EXPECT_EQ(header.libraryVersion, TQ_EXPECTED_SIM_FILE_VERSION);
    EXPECT_EQ(header.recorder, TQ_EXPECTED_SUITE_VERSION);
}

}  // namespace
}  // namespace tq560::provenance

namespace tq560::provenance {
namespace {

// The user's clock with its offset, east and west of UTC, across a day's
// and a year's end.
TEST(SessionStart, TheWallClockIsWrittenWithItsUtcOffset) {
    struct Case {
        std::time_t seconds;
        int ms;
        int offset;
        const char* text;
    };
    const Case cases[] = {
        {1798942502, 250, 480, "2027-01-03T10:15:02.250+08:00"},
        {1798942502, 5, 0, "2027-01-03T02:15:02.005+00:00"},
        {1798942502, 999, -210, "2027-01-02T22:45:02.999-03:30"},
        {1798761599, 0, 60, "2027-01-01T00:59:59.000+01:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatWallClock(c.seconds, c.ms, c.offset), c.text) << c.text;
    }
}

TEST(SessionStart, StampsBothClocksAndMayHoldSteps) {
    recording::SessionHeader header;
    stampStart(header, 5021113625010);
    EXPECT_EQ(header.startClockNs, 5021113625010);
    EXPECT_TRUE(header.steps);
    EXPECT_EQ(header.startTime.size(), std::string("2027-01-03T10:15:02.250+08:00").size())
        << header.startTime;
    // The offset is whole minutes within a day of UTC.
    EXPECT_LT(std::abs(utcOffsetMinutes(1798942502)), 24 * 60);
}

}  // namespace
}  // namespace tq560::provenance
