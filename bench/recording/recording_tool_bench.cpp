// tq560-recording and the replay on a day-long recording made here: a panel
// sampling its 16 inputs channel by channel (TQ560_AD), the digital inputs
// every 100 ms (TQ560_DI), a scan every 10 s, the counter every second and a
// few failed readings; about 15 million calls, 900 MB. Each command runs as
// a child process, measured by its wall time and its peak resident memory
// (counters MB_per_s, peak_MB), beside wc -l on the same file as the floor.
// The replay's cost per call: the peak of ts_tq560 replaying the file less
// that of ts_tq560 on the normal board, and what the replay's store holds.
//
// TQ560_BENCH_TOOL and TQ560_BENCH_WALKTHROUGH name other builds of
// tq560-recording and ts_tq560 (with the board library beside it) to measure;
// TQ560_BENCH_TICKS makes the day that many 100 ms ticks (a smoke run: 600,
// a minute); the file stays in the temporary folder for the next run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "call_record.h"
#include "child_process.h"
#include "recorded_answers.h"
#include "recording_writer.h"

namespace {

using namespace tq560;
using recording::CallRecord;
using recording::Function;

constexpr std::string_view kMark = "# tq560 recording bench: a sampling panel, v3";

std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

const std::string& tool() {
    static const std::string path = fromEnvironment("TQ560_BENCH_TOOL", TQ560_RECORDING_TOOL);
    return path;
}

const std::string& walkthrough() {
    static const std::string path = fromEnvironment("TQ560_BENCH_WALKTHROUGH", TQ560_WALKTHROUGH);
    return path;
}

struct DayRecording {
    std::string path;
    double megabytes = 0;
    std::int64_t calls = 0;
    std::int64_t middleNs = 0;
};

// Writes `ticks` of 100 ms (a day: 864000) unless the file from an earlier
// run is there; the file's name holds the number. With `spread`, the
// readings' durations spread over 2 ms in nanoseconds, too many to count
// each: the summary's percentiles then take more passes.
DayRecording makeDay(const std::string& name, std::int64_t ticks, bool spread) {
    DayRecording day;
    day.path = (std::filesystem::temp_directory_path() /
                (name + std::to_string(ticks) + "_ticks.recording.txt"))
                   .string();
    constexpr std::int64_t kStartNs = 10000LL * 1000000000;
    constexpr std::int64_t kTickNs = 100000000;
    const std::int64_t kTicks = ticks;
    day.middleNs = kStartNs + kTicks / 2 * kTickNs;
    // The calls, counted as they are written; the same count the next time.
    day.calls = 0;

    std::ifstream existing(day.path, std::ios::binary);
    std::string first;
    const bool made = existing && std::getline(existing, first) && first == kMark;
    existing.close();

    std::ofstream out;
    if (!made) out.open(day.path, std::ios::binary | std::ios::trunc);
    recording::RecordingWriter writer(true);
    std::string& buffer = writer.buffer();
    buffer += kMark;
    buffer += '\n';
    std::mt19937 random(560);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::int64_t now = kStartNs;
    const auto call = [&](Function function, std::vector<std::int32_t> args, std::int32_t result,
                          int shortest, int longest) {
        CallRecord c;
        c.timeNs = now;
        c.durationNs = between(shortest, longest);
        c.function = function;
        c.args = std::move(args);
        c.written = recording::shapeOf(function).pointer;
        c.result = result;
        now += c.durationNs + between(2000, 3000);
        ++day.calls;
        return c;
    };
    const auto flush = [&] {
        if (!made && buffer.size() > (1 << 20)) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
        if (made) buffer.clear();
    };

    writer.header("TQ560 bench board");
    writer.call(call(recording::kOpenDevice, {0}, 0, 20000, 40000));
    CallRecord info = call(recording::kBoardInfo, {0}, 0, 1000, 2000);
    info.text = "TQ560 bench board";
    writer.call(info);
    writer.call(call(recording::kDaMode, {0, 1, 1}, 0, 500, 900));
    writer.call(call(recording::kDaData, {0, 0, 2048}, 0, 500, 900));
    writer.call(call(recording::kDaData, {0, 1, 1000}, 0, 500, 900));
    writer.call(call(recording::kDo, {0, 0}, 0, 500, 900));
    writer.call(call(recording::kCntRun, {0, 0}, 0, 500, 900));
    std::int32_t count = 0;
    std::int64_t readings = 0;
    for (std::int64_t tick = 0; tick < kTicks; ++tick) {
        now = kStartNs + kTickNs + tick * kTickNs;
        writer.call(call(recording::kDi, {0}, tick % 3000 < 10 ? 0x8001 : 0x8000, 300, 400));
        const int channels = tick % 3 == 0 ? 17 : 16;
        for (int i = 0; i < channels; ++i) {
            const std::int32_t channel = i % 16;
            const bool fails = ++readings % 100000 == 0;
            writer.call(call(recording::kAd, {0, channel, 2, 0, 10},
                             fails ? -1 : 2048 + channel * 100 + between(-2, 2), 1100,
                             spread ? 2000000 : 1300));
        }
        if (tick % 100 == 50) {
            CallRecord scan = call(recording::kAdScan, {0, 0, 15, 2, 0}, 0, 70000, 75000);
            for (int c = 0; c < 16; ++c) scan.codes.push_back(2048 + c * 100 + between(-2, 2));
            writer.call(scan);
        }
        if (tick % 10 == 5) {
            count += between(900, 1100);
            CallRecord read = call(recording::kCntRd, {0}, count, 350, 450);
            read.state = 1;
            writer.call(read);
        }
        flush();
    }
    writer.closeRepeats();
    if (!made) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.close();
    }
    day.megabytes = static_cast<double>(std::filesystem::file_size(day.path)) / 1e6;
    return day;
}

std::int64_t dayTicks() {
    static const std::int64_t ticks = std::max<std::int64_t>(
        10, std::strtoll(fromEnvironment("TQ560_BENCH_TICKS", "864000").c_str(), nullptr, 10));
    return ticks;
}

const DayRecording& day() {
    static const DayRecording made = makeDay("tq560_bench_day_", dayTicks(), false);
    return made;
}

// A tenth of a day.
const DayRecording& spreadDurations() {
    static const DayRecording made = makeDay("tq560_bench_spread_", dayTicks() / 10, true);
    return made;
}

// One run of `command`, counted against `megabytes` read.
void measure(benchmark::State& state, const std::vector<std::string>& command, double megabytes,
             int expectedCode = 0, const std::vector<std::string>& environment = {},
             const DayRecording& of = day()) {
    bench::ChildCost cost;
    for (auto _ : state) {
        cost = bench::runChild(command, environment);
        state.SetIterationTime(cost.seconds);
    }
    if (!cost.ran || cost.exitCode != expectedCode) {
        state.SkipWithError(("exit " + std::to_string(cost.exitCode) + ": " + command[0]).c_str());
        return;
    }
    state.counters["MB_per_s"] = megabytes / cost.seconds;
    state.counters["peak_MB"] = cost.peakMegabytes;
    state.counters["calls"] = static_cast<double>(of.calls);
}

void Floor_WcLines(benchmark::State& state) {
    measure(state, {"wc", "-l", day().path}, day().megabytes);
}
BENCHMARK(Floor_WcLines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Summary(benchmark::State& state) {
    measure(state, {tool(), "summary", day().path}, day().megabytes);
}
BENCHMARK(Summary)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Summary_SpreadDurations(benchmark::State& state) {
    measure(state, {tool(), "summary", spreadDurations().path}, spreadDurations().megabytes, 0, {},
            spreadDurations());
}
BENCHMARK(Summary_SpreadDurations)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The file against itself: both read, no difference.
void Diff(benchmark::State& state) {
    measure(state, {tool(), "diff", day().path, day().path}, 2 * day().megabytes);
}
BENCHMARK(Diff)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Timeline(benchmark::State& state) {
    measure(state, {tool(), "timeline", day().path, "-o", "/dev/null"}, day().megabytes);
}
BENCHMARK(Timeline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// An hour from the middle of the day.
void Trim(benchmark::State& state) {
    const std::int64_t from = day().middleNs / 1000000000;
    measure(state,
            {tool(), "trim", day().path, "--from", std::to_string(from), "--to",
             std::to_string(from + 3600), "-o", "/dev/null"},
            day().megabytes);
}
BENCHMARK(Trim)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ts_tq560 (standard input empty: every wait ends at once) on the normal
// board, then on a replay of the day.
void Replay_Walkthrough(benchmark::State& state) {
    const bench::ChildCost normal = bench::runChild({walkthrough()}, {"TQ560SIM_SCENARIO="});
    measure(state, {walkthrough()}, day().megabytes, 0, {"TQ560SIM_SCENARIO=replay=" + day().path});
    state.counters["normal_board_peak_MB"] = normal.peakMegabytes;
    state.counters["bytes_per_call"] = (state.counters["peak_MB"] - normal.peakMegabytes) * 1024 *
                                       1024 / static_cast<double>(day().calls);
}
BENCHMARK(Replay_Walkthrough)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the replay's store holds, loaded in this process.
void Replay_Store(benchmark::State& state) {
    std::size_t bytes = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(day().path, std::ios::binary);
        recording::ParseError error;
        const auto answers = sim::RecordedAnswers::read(in, error);
        if (!answers) {
            state.SkipWithError(error.message.c_str());
            return;
        }
        bytes = answers->bytes();
        calls = answers->calls();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["bytes_per_call"] = static_cast<double>(bytes) / static_cast<double>(calls);
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(Replay_Store)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
