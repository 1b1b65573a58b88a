// What the recording library adds to each call: the call forwarded to a
// board that answers at once, recorded into the buffer that a thread of its
// own writes to a file every 100 ms. Besides the mean, each benchmark times
// every call on its own and gives the median and the 99th percentile per
// call (counters median_ns and p99_ns), the figure the recorder is held to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device.h"
#include "platform.h"
#include "recording_device.h"
#include "recording_sink.h"

namespace {

using namespace tq560;

// A board that answers every call at once; its readings change from call
// to call, so that no two calls make the same line.
class InstantBoard final : public Device {
public:
    std::int32_t TQ560_OpenDevice(std::int32_t) override { return 0; }
    std::int32_t TQ560_CloseDevice(std::int32_t) override { return 0; }
    std::int32_t TQ560_BoardInfo(std::int32_t, char* text80) override {
        text80[0] = '\0';
        return 0;
    }
    std::int32_t TQ560_DI(std::int32_t) override { return next(); }
    std::int32_t TQ560_DO(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_AD(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t) override {
        return next();
    }
    std::int32_t TQ560_AD_Scan(std::int32_t, std::int32_t first, std::int32_t last, std::int32_t,
                               std::int32_t, std::int32_t* codes) override {
        for (std::int32_t i = 0; i <= last - first; ++i) codes[i] = next();
        return 0;
    }
    std::int32_t TQ560_IN8(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_OUT8(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_IN16(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_OUT16(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_DA_Data(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_DA_Mode(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_CNT_RUN(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_CNT_RD(std::int32_t, std::int32_t* state) override {
        *state = 1;
        return 0;
    }

private:
    std::int32_t next() { return code_ = (code_ + 1237) & 4095; }
    std::int32_t code_ = 0;
};

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / "tq560_recorder_bench.txt";
}

// Runs `call` once per iteration, timing each call on its own.
template <class Call>
void timedCalls(benchmark::State& state, Call call) {
    std::vector<std::int64_t> ns;
    ns.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(call());
        const auto end = std::chrono::steady_clock::now();
        if (ns.size() < ns.capacity()) {
            ns.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
        }
    }
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    state.counters["median_ns"] = static_cast<double>(ns[ns.size() / 2]);
    state.counters["p99_ns"] = static_cast<double>(ns[ns.size() * 99 / 100]);
}

template <class Call>
void recorded(benchmark::State& state, Call call) {
    std::filesystem::remove(benchFile());
    InstantBoard board;
    {
        std::string why;
        recorder::RecordingSink sink(recorder::openForAppending(benchFile(), why));
        recorder::RecordingDevice device(board, sink);
        timedCalls(state, [&] { return call(static_cast<Device&>(device)); });
    }
    std::filesystem::remove(benchFile());
}

void Direct_AD(benchmark::State& state) {
    InstantBoard board;
    Device& device = board;
    timedCalls(state, [&] { return device.TQ560_AD(0, 3, 2, 0, 10); });
}
BENCHMARK(Direct_AD);

void Recorded_AD(benchmark::State& state) {
    recorded(state, [](Device& d) { return d.TQ560_AD(0, 3, 2, 0, 10); });
}
BENCHMARK(Recorded_AD);

void Recorded_AD_Scan16(benchmark::State& state) {
    std::array<std::int32_t, 16> codes{};
    recorded(state, [&](Device& d) { return d.TQ560_AD_Scan(0, 0, 15, 2, 0, codes.data()); });
}
BENCHMARK(Recorded_AD_Scan16);

// A poll that answers the same each time: one line and a repeat count.
void Recorded_CNT_RD_Repeated(benchmark::State& state) {
    std::int32_t counterState = 0;
    recorded(state, [&](Device& d) { return d.TQ560_CNT_RD(0, &counterState); });
}
BENCHMARK(Recorded_CNT_RD_Repeated);

}  // namespace

BENCHMARK_MAIN();
