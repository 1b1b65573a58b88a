// A recorded program killed at random moments, as a crash, the task manager
// or a pulled plug ends it: nothing of its own runs at the end. Every line
// the recording library wrote before the kill is whole and reads, and what
// is missing is at most the last interval of calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>

#include "killed_program.h"
#include "portable.h"
#include "recording_parser.h"
#include "recording_reader.h"
#include "recording_sink.h"

namespace tq560::recorder {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The first and the last call the program said it had made (calls_until_killed.cpp).
struct Progress {
    std::int64_t firstNs = 0;
    std::int64_t lastNs = 0;
    std::int64_t calls = 0;
};

Progress progressOf(const std::string& text) {
    Progress p;
    std::istringstream in(text.substr(0, text.rfind('\n') + 1));
    for (std::int64_t ns = 0; in >> ns;) {
        if (!p.calls++) p.firstNs = ns;
        p.lastNs = ns;
    }
    return p;
}

// The library writes out every interval what has returned by then: a kill
// loses the calls since its last write, an interval at most, plus however
// late its thread was woken and took to write, on a machine that other
// builds keep busy. That lateness is given its own allowance, 150 ms: a
// thread that is ready to run waits that long only under a load far beyond
// the machine's processors. Both times are on the one steady clock of the
// machine (the program reports when each call ended, before the kill), so
// neither the program's start nor a sleep enters the bound.
constexpr auto kAllowedLoss = RecordingSink::kDefaultInterval + 150ms;

TEST(AKilledProgram, LeavesWholeLinesAndLosesAtMostTheLastInterval) {
    constexpr int kRuns = 8;
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> delayMs(0, 700);
    const std::int64_t allowedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(kAllowedLoss).count();
    const fs::path caller = TQ_CALLER_PATH;
    for (int run = 0; run < kRuns; ++run) {
        const fs::path dir = fs::temp_directory_path() /
                             ("tq560-killed-" + std::to_string(test::currentProcessId()) + "-" +
                              std::to_string(run));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(caller, dir / caller.filename());
        fs::copy_file(TQ560REC_LIBRARY_PATH, dir / TQ560_LIBRARY_NAME);
        fs::copy_file(TQ_REAL_BOARD_PATH, dir / TQ560_REAL_LIBRARY_NAME);
        const fs::path recording = dir / "recording.txt";
        test::setEnvironment("TQ560REC_FILE", recording.string().c_str());
        for (const char* name : {"TQ560REC_REAL", "TQ560REC_STATUS", "TQ560SIM_SCENARIO"}) {
            test::unsetEnvironment(name);
        }

        const fs::path progressFile = dir / "progress.txt";
        auto program = test::KilledProgram::start(dir / caller.filename(), progressFile);
        ASSERT_TRUE(program) << "cannot start " << caller.string();
        // Its first call has returned (a program's start under Wine takes seconds).
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (contents(progressFile).find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        // The random moment: anywhere in the first interval or the next six.
        const int delay = delayMs(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        program->kill();
        // It is gone now; it may have made a call more between the kill's
        // start and its end.
        const std::int64_t goneNs = nowNs();

        const Progress progress = progressOf(contents(progressFile));
        ASSERT_GT(progress.calls, 0) << "run " << run << ": the program made no call";
        const std::string text = contents(recording);
        std::istringstream in(text);
        const auto parsed = recording::parseRecording(in);
        const auto* error = std::get_if<recording::ParseError>(&parsed);
        ASSERT_FALSE(error) << "run " << run << ": line " << error->lineNumber << ": "
                            << error->message << "\n"
                            << text;
        // A kill in the middle of the library's one write of its lines may cut
        // the last of them (the system stops a write between pages); the
        // reader leaves it out.
        in.clear();
        const std::int64_t cut = recording::cutLineAtEnd(in);
        const auto& calls = std::get<recording::Recording>(parsed).calls;
        std::int64_t lastEnd = progress.firstNs;
        for (const recording::RecordedCall& c : calls) {
            lastEnd = std::max(lastEnd, c.call.timeNs + c.call.durationNs);
        }
        const std::int64_t missingNs = progress.lastNs - lastEnd;
        std::printf(
            "run %d: killed %d ms after the first call; %zu calls recorded of %lld, the "
            "last %.1f ms missing%s\n",
            run, delay, calls.size(), static_cast<long long>(progress.calls),
            static_cast<double>(missingNs) / 1e6, cut ? ", the last line cut" : "");
        EXPECT_LE(progress.lastNs, goneNs) << "run " << run << ": not the same clock";
        EXPECT_LE(missingNs, allowedNs)
            << "run " << run << ": killed " << delay << " ms after the first call\n"
            << text;
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace tq560::recorder
