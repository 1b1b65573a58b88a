/*
 * Builds the list of stages from the board type and the wiring, then runs it in order on one
 * Board, with one Findings that they all add to. A stage that cannot be run is replaced by one
 * that records why, so the report still names it. An exception from a stage ends the run, and the
 * verdicts gathered before it stay in the result. The exit code is then read from how the run
 * ended and, after a complete run, from the verdicts.
 */
#include "self_test.h"

#include <memory>
#include <vector>

#include "stages.h"

namespace tq560::selftest {

// An item not tested does not count as a failure.
bool RunResult::anyFailure() const {
    for (const Verdict& v : findings.verdicts) {
        if (v.outcome == Outcome::Fail) return true;
    }
    return false;
}

int exitCode(const RunResult& result) {
    // Checked first, so a run cut short gives 2 even when a verdict had already failed.
    if (result.end != End::Tested) return 2;
    return result.anyFailure() ? 1 : 0;
}

RunResult runSelfTest(Device& device, const Wiring& wiring, BoardType type, Pace& pace,
                      const Progress& progress) {
    Board board(device, pace, progress);
    const bool full = type == BoardType::TQ560;
    std::vector<std::unique_ptr<Stage>> stages;
    // Must stay first: it opens the board that the later stages drive.
    stages.push_back(std::make_unique<OpenStage>());
    stages.push_back(std::make_unique<RegisterStage>());
    stages.push_back(std::make_unique<DigitalStage>(wiring));
    if (full) {
        stages.push_back(std::make_unique<AnalogStage>(wiring));
    } else {
        stages.push_back(std::make_unique<SkippedStage>("analog pairs", "analog outputs",
                                                        "a TQ560L has no analog outputs"));
    }
    stages.push_back(std::make_unique<KnownVoltageStage>(wiring));
    // Runs on both board types; `full` only decides whether it may drive the outputs.
    stages.push_back(std::make_unique<ScanStage>(wiring, full));
    if (!full) {
        stages.push_back(
            std::make_unique<SkippedStage>("counter", "counter", "a TQ560L has no counter"));
    } else if (wiring.frequencyHz > 0) {
        stages.push_back(std::make_unique<CounterStage>(wiring));
    } else {
        stages.push_back(
            std::make_unique<SkippedStage>("counter", "frequency source on DI 15", "not wired"));
    }

    RunResult result;
    const auto started = pace.now();
    bool opened = false;
    for (const auto& stage : stages) {
        // Noted before the stage runs, so a stage that throws is listed too.
        result.stageStarts.emplace_back(stage->name(), board.calls());
        try {
            stage->run(board, result.findings);
            // Set once a stage has finished, the first being the one that opens the board; it
            // stays true when a later stage throws.
            opened = true;
        } catch (const NoBoard& e) {
            result.end = End::NoBoard;
            result.reason = e.what();
            break;
        } catch (const BoardStopped& e) {
            result.end = End::Stopped;
            result.stoppedStage = stage->name();
            result.reason = "the board stopped answering during the stage \"" + stage->name() +
                            "\" (" + e.what() + ")";
            break;
        }
    }
    // Reached after a stop as well as after a full run, but skipped when the board did not open.
    if (opened) board.close();
    result.calls = board.calls();
    result.took = pace.now() - started;
    return result;
}

}  // namespace tq560::selftest
