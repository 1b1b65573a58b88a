// A write the system cuts short in the middle of a line, as a full disk
// does: here through the process's file size limit, which needs no root and
// no small file system of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "fake_device.h"
#include "platform.h"
#include "portable.h"
#include "record_line.h"
#include "recording_device.h"
#include "recording_parser.h"
#include "recording_sink.h"

namespace tq560::recorder {
namespace {

using namespace std::chrono_literals;

// Holds the process's file size limit at `bytes` while it lives, with the
// signal that a write beyond it raises ignored: the write fails instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previousAction_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    struct sigaction previousAction_ {};
};

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string callText(std::int32_t word) { return "TQ560_DO(7," + std::to_string(word) + ") = 0"; }

// The file is cut back to its last whole line, the owner is told once which
// call was the first lost and why, and every call still reaches the board.
TEST(RecordingSinkCutShort, KeepsItsWholeLinesAndSaysWhichCallWasLost) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) /
        ("tq560rec_limit_" + std::to_string(test::currentProcessId()) + ".txt");
    std::filesystem::remove(path);
    test::FakeDevice fake;
    std::vector<RecordingStop> stops;
    std::uint64_t limit = 0;
    {
        std::string why;
        RecordingSink sink(openForAppending(path, why), recording::SessionHeader{}, 1h,
                           [&](const RecordingStop& stop) { stops.push_back(stop); });
        RecordingDevice device(fake, sink);
        for (std::int32_t word = 0; word < 3; ++word) device.TQ560_DO(7, word);
        sink.flush();
        ASSERT_TRUE(stops.empty());
        // Room for a line and a half more: the next lines are cut in the middle.
        limit = std::filesystem::file_size(path) + 70;
        {
            const FileSizeLimit full(limit);
            for (std::int32_t word = 3; word < 10; ++word) device.TQ560_DO(7, word);
            sink.flush();
            for (std::int32_t word = 10; word < 12; ++word) device.TQ560_DO(7, word);
            sink.flush();
        }
    }
    EXPECT_EQ(fake.calls.size(), 12u);
    ASSERT_EQ(stops.size(), 1u);
    const RecordingStop& stop = stops[0];
    EXPECT_EQ(stop.why, "File too large");
    EXPECT_TRUE(stop.cutBack) << stop.whyNotCutBack;

    const std::string text = contents(path);
    EXPECT_LE(text.size(), limit);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << text;
    std::istringstream in(text);
    auto parsed = recording::parseRecording(in);
    ASSERT_TRUE(std::holds_alternative<recording::Recording>(parsed)) << text;
    const auto& calls = std::get<recording::Recording>(parsed).calls;
    ASSERT_EQ(static_cast<std::int64_t>(calls.size()), stop.callsKept) << text;
    EXPECT_GE(stop.callsKept, 4);
    EXPECT_LT(stop.callsKept, 10);
    EXPECT_EQ(stop.lastKeptNs, calls.back().call.timeNs);
    EXPECT_EQ(stop.firstLost, callText(static_cast<std::int32_t>(stop.callsKept)));
    EXPECT_GT(stop.firstLostNs, stop.lastKeptNs);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tq560::recorder
