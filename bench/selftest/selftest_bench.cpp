// The whole self-test on the simulated board, as tq560-selftest runs it on
// the loopback cable, on the real clock: with every call answered at once,
// and with 1 ms a call (latency=1, about a USB round trip). The counter's
// one-second gate is in both. Counters: the calls the run made.
#include <benchmark/benchmark.h>

#include "board_model.h"
#include "clock.h"
#include "self_test.h"

namespace {

using namespace tq560;

void wholeSelfTest(benchmark::State& state) {
    sim::Scenario scenario;
    scenario.latency = std::chrono::milliseconds(state.range(0));
    std::int64_t calls = 0;
    for (auto _ : state) {
        sim::SteadyClock clock;
        sim::BoardModel board(clock, scenario);
        selftest::SystemPace pace;
        const selftest::RunResult result = selftest::runSelfTest(board, selftest::loopbackCable(),
                                                                 selftest::BoardType::TQ560, pace);
        if (selftest::exitCode(result) != 0) state.SkipWithError("the board did not pass");
        calls = result.calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(wholeSelfTest)
    ->ArgName("latency_ms")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
