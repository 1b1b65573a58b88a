#include <chrono>
#include <cmath>

#include "frequency_wait.h"
#include "stages.h"
#include "text.h"

namespace tq560::selftest {
namespace {

using namespace std::chrono_literals;

// The board's gate lasts about a second: asked for its result only near the
// end, so that a slow board is not kept busy answering "not yet".
constexpr auto kGateWait = 950ms;
constexpr auto kPoll = 5ms;
// Long enough that the calls' own time at either end is small beside it.
constexpr auto kCountWindow = 250ms;

double seconds(std::chrono::nanoseconds t) { return std::chrono::duration<double>(t).count(); }

}  // namespace

void CounterStage::run(Board& board, Findings& findings) {
    Pace& pace = board.pace();
    const Limits& limits = wiring_.limits;
    const auto nominal = static_cast<double>(wiring_.frequencyHz);

    board.progress(name(), 0, 2);
    const auto started = pace.now();
    board.cntRun(1);
    pace.sleepFor(kGateWait);
    std::int32_t state = 0;
    std::int32_t frequency = 0;
    bool timedOut = false;
    for (;;) {
        frequency = board.cntRd(state);
        if (state == 0) break;
        if (pace.now() - started >= kFrequencyTimeout) {
            timedOut = true;
            break;
        }
        pace.sleepFor(kPoll);
    }
    const double allowed = nominal * limits.frequencyPercent / 100.0 + 1.0;
    const std::string frequencyLimit =
        fixed(nominal, 0) + " Hz within " + fixed(limits.frequencyPercent, 2) + " % + 1 Hz";
    const bool measured = !timedOut && frequency >= 0;
    findings.verdicts.push_back(verdict(
        *this, "frequency measurement", "", measured && std::fabs(frequency - nominal) <= allowed,
        timedOut        ? "no result within 5 s"
        : frequency < 0 ? "overflow (" + std::to_string(frequency) + ")"
                        : std::to_string(frequency) + " Hz",
        frequencyLimit));
    board.progress(name(), 1, 2);

    // The count against the frequency the board measured, so that a source
    // off its frequency fails the measurement alone.
    const double reference = measured && frequency > 0 ? frequency : nominal;
    const auto runBefore = pace.now();
    board.cntRun(0);
    const auto runAfter = pace.now();
    pace.sleepFor(kCountWindow);
    const auto readBefore = pace.now();
    const std::int32_t count = board.cntRd(state);
    const auto readAfter = pace.now();
    // Each end taken halfway through its call.
    const double window = seconds((readBefore + readAfter) / 2 - (runBefore + runAfter) / 2);
    const double rate = window > 0 ? count / window : 0;
    const bool countOk =
        count >= 0 && std::fabs(rate - reference) <=
                          reference * limits.countPercent / 100.0 + 2.0 / std::max(window, 1e-3);
    findings.verdicts.push_back(verdict(
        *this, "count", "", countOk,
        count < 0 ? "overflow (" + std::to_string(count) + ")"
                  : std::to_string(count) + " edges in " + fixed(window, 4) +
                        " s: " + fixed(rate, 1) + " Hz",
        fixed(reference, 0) + " Hz within " + fixed(limits.countPercent, 2) + " % + 2 edges"));
    board.progress(name(), 2, 2);
}

}  // namespace tq560::selftest
