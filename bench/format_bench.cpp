// The shared formatter against the C library on the texts the panel writes
// every 100 ms: all 4096 codes through "%6.1fmV" and "%5.3fV".
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "c_format.h"
#include "scaling.h"

namespace {

std::array<double, 4096> millivolts() {
    std::array<double, 4096> v{};
    // Running every code through the scaling here, ahead of the benchmarks, keeps the conversion
    // out of the timed loops.
    for (int code = 0; code < 4096; ++code) v[code] = tq560::adCodeToMillivolts(code, 2);
    return v;
}

std::array<double, 4096> volts() {
    std::array<double, 4096> v{};
    for (int code = 0; code < 4096; ++code) v[code] = tq560::daCodeToVolts(code, 1);
    return v;
}

void cformatAll(benchmark::State& state, const char* format,
                const std::array<double, 4096>& values) {
    for (auto _ : state) {
        for (double v : values) {
            std::string s = tq560::cformat(format, v);
            // Without this the compiler could drop a string nobody reads, and the loop would
            // measure nothing.
            benchmark::DoNotOptimize(s.data());
        }
    }
    // One iteration formats the whole table, so multiplying by 4096 makes the reported rate count
    // single texts.
    state.SetItemsProcessed(state.iterations() * 4096);
}

void snprintfAll(benchmark::State& state, const char* format,
                 const std::array<double, 4096>& values) {
    // snprintf's return value becomes the string's length, so a text must fit in 63 characters
    // plus the terminator; a format added here has to respect that.
    char buf[64];
    for (auto _ : state) {
        for (double v : values) {
            // The string the caller needs, as the formatter returns one.
            std::string s(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, format, v)));
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}

// Both tables are filled during static initialisation, before main starts the benchmarks, and each
// formatter pair reads the same one.
const auto kMillivolts = millivolts();
const auto kVolts = volts();

void BM_CFormat_Millivolts(benchmark::State& s) { cformatAll(s, "%6.1fmV", kMillivolts); }
void BM_Snprintf_Millivolts(benchmark::State& s) { snprintfAll(s, "%6.1fmV", kMillivolts); }
void BM_CFormat_Volts(benchmark::State& s) { cformatAll(s, "%5.3fV", kVolts); }
void BM_Snprintf_Volts(benchmark::State& s) { snprintfAll(s, "%5.3fV", kVolts); }

BENCHMARK(BM_CFormat_Millivolts);
BENCHMARK(BM_Snprintf_Millivolts);
BENCHMARK(BM_CFormat_Volts);
BENCHMARK(BM_Snprintf_Volts);

}  // namespace

BENCHMARK_MAIN();
