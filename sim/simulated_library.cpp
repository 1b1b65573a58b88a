// The simulated board behind the C face (c_exports.h): one board model shared
// by the whole process, or a replay in front of it, maybe traced by the
// recorder, with the board's own clock.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "board_model.h"
#include "c_exports.h"
#include "clock.h"
#include "environment.h"
#include "executable.h"
#include "immediate_sink.h"
#include "provenance.h"
#include "recording_device.h"
#include "replay_device.h"
#include "sim_config.h"
#include "standard_error.h"
#include "tq560_contract.h"
#include "tq560_steps.h"

namespace {

using tq560::Device;
using namespace tq560::sim;

class Simulator {
public:
    Simulator()
        : config_(readConfig(tq560::platform::environmentVariable)),
          recording_(loadReplay(config_)),
          model_(clock_, config_.scenario) {
        for (const std::string& warning : config_.warnings) complain(warning);
        if (recording_) {
            steps_ = recording_->steps();
            replay_ = std::make_unique<ReplayDevice>(std::move(*recording_), model_, clock_,
                                                     config_.scenario.replayTiming);
        }
        if (!config_.tracePath.empty()) {
            std::string error;
            // Made with: this program, this system, and the simulated board itself.
            trace_ = tq560::recorder::ImmediateSink::open(
                config_.tracePath,
                tq560::provenance::sessionHeader(tq560::platform::moduleFile(),
                                                 BoardModel::kBoardInfo),
                error);
            if (trace_) {
                tracing_ = std::make_unique<tq560::recorder::RecordingDevice>(
                    answering(), *trace_, [this] { return clock_.now().count(); });
            } else {
                complain(std::string(kTraceVariable) + ": " + error + "; no trace is written");
            }
        }
    }

    ~Simulator() {
        if (!replay_) return;
        complain(std::string(kScenarioVariable) + ": replay of " + config_.scenario.replayFile +
                 ": " + std::to_string(replay_->answered()) +
                 " calls answered from the recording, " + std::to_string(replay_->notAnswered()) +
                 " not (answered by the model board)");
        for (const std::string& call : replay_->unanswered()) {
            complain(std::string(kScenarioVariable) + ": replay of " + config_.scenario.replayFile +
                     ": not answered: " + call);
        }
    }

    // Serialises the calls: a program may call from more than one thread.
    std::mutex& mutex() { return mutex_; }

    // The recording's steps for the program to play, unless the user drives.
    bool playsSteps() const { return replay_ && !config_.scenario.replayByHand && !steps_.empty(); }
    // The next step to play, its times shortened by the speed; its texts
    // stay here until the next one.
    bool nextStep(TQ560_Step& step, std::int64_t& sinceStartNs) {
        if (nextStep_ >= steps_.size()) return false;
        current_ = steps_[nextStep_++];
        step = {current_.step.kind.c_str(),
                current_.step.window,
                current_.step.control,
                current_.step.a,
                current_.step.b,
                current_.step.text.c_str()};
        sinceStartNs = current_.sinceStartNs / config_.scenario.replaySpeed;
        return true;
    }
    void playerSays(const std::string& line) {
        complain(std::string(kScenarioVariable) + ": replay of " + config_.scenario.replayFile +
                 ": " + line);
    }
    Device& device() { return tracing_ ? static_cast<Device&>(*tracing_) : answering(); }

private:
    static void complain(const std::string& line) { tq560::platform::writeErrorLine(line); }

    // The recording to replay; a malformed one leaves the normal board.
    static std::optional<RecordedAnswers> loadReplay(SimConfig& config) {
        if (config.scenario.replayFile.empty()) return std::nullopt;
        std::string error;
        std::string notice;
        auto recording = loadRecording(config.scenario.replayFile, error, notice);
        if (!recording) {
            config.warnings.push_back(std::string(kScenarioVariable) +
                                      ": replay=" + config.scenario.replayFile + ": " + error +
                                      "; using the normal board");
            config.scenario = Scenario{};
        } else if (!notice.empty()) {
            config.warnings.push_back(std::string(kScenarioVariable) +
                                      ": replay=" + config.scenario.replayFile + ": " + notice);
        }
        return recording;
    }

    Device& answering() { return replay_ ? static_cast<Device&>(*replay_) : model_; }

    SteadyClock clock_;
    SimConfig config_;
    std::optional<RecordedAnswers> recording_;
    BoardModel model_;
    std::unique_ptr<ReplayDevice> replay_;
    std::unique_ptr<tq560::recorder::ImmediateSink> trace_;
    std::unique_ptr<tq560::recorder::RecordingDevice> tracing_;
    std::mutex mutex_;
    // The recording's steps (the replay has its calls).
    std::vector<RecordedAnswers::TimedStep> steps_;
    std::size_t nextStep_ = 0;
    RecordedAnswers::TimedStep current_{};
};

Simulator& simulator() {
    static Simulator instance;
    return instance;
}

}  // namespace

// Serialised: a program may call from more than one thread.
std::int32_t tq560::callBoard(BoardCall call, void* context) noexcept {
    try {
        Simulator& s = simulator();
        std::lock_guard lock(s.mutex());
        return call(s.device(), context);
    } catch (...) {
        return -1;
    }
}

namespace {

// The program's own steps: the player in the program compares them with the
// recording's; the board has nothing to do with them.
void tookStep(const TQ560_Step*) {}

std::int32_t nextStep(TQ560_Step* step, std::int64_t* sinceStartNs) {
    if (!step || !sinceStartNs) return 0;
    try {
        Simulator& s = simulator();
        std::lock_guard lock(s.mutex());
        return s.nextStep(*step, *sinceStartNs) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void playerEnded(const char* line) {
    if (!line) return;
    try {
        Simulator& s = simulator();
        std::lock_guard lock(s.mutex());
        s.playerSays(line);
    } catch (...) {
    }
}

constexpr TQ560_StepTable kPlayedSteps{tq560::kStepTableVersion, tookStep, nextStep, playerEnded};

}  // namespace

// Only while replaying a recording that holds steps: otherwise the program
// finds no table and runs as it would on any board.
const TQ560_StepTable* TQ560REC_Steps(std::int32_t /*version*/) {
    try {
        Simulator& s = simulator();
        std::lock_guard lock(s.mutex());
        return s.playsSteps() ? &kPlayedSteps : nullptr;
    } catch (...) {
        return nullptr;
    }
}
