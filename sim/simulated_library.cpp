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
