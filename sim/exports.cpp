// The C face of the simulated board: the library functions a program binds,
// each forwarding to one board model shared by the whole process. Nothing
// thrown inside ever reaches the caller; such a call returns -1.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "board_model.h"
#include "clock.h"
#include "environment.h"
#include "replay_device.h"
#include "sim_config.h"
#include "tq560_contract.h"
#include "trace_log.h"
#include "tracing_device.h"

namespace {

using tq560::Device;
using namespace tq560::sim;

// Builds the chain of devices a call passes through: the tracing device if a trace is open, then
// the replay device if a recording was loaded, then the model board. The optional layers are null
// when not in use, and the constructor stacks them from the model outwards.
class Simulator {
public:
    // Members are initialised in the order of their declaration, and that order matters:
    // loadReplay may reset the scenario in config_, and model_ must be given the scenario as it
    // stands after that. The warnings are printed in the body, so they include one that loadReplay
    // added.
    Simulator()
        : config_(readConfig(tq560::platform::environmentVariable)),
          recording_(loadReplay(config_)),
          model_(clock_, config_.scenario) {
        for (const std::string& warning : config_.warnings) complain(warning);
        if (recording_) {
            replay_ = std::make_unique<ReplayDevice>(std::move(*recording_), model_, clock_,
                                                     config_.scenario.replayTiming);
        }
        // This must follow the making of replay_, because answering() picks the device to wrap
        // now; made earlier, the tracing device would bypass the replay. A trace that cannot be
        // opened costs one line on stderr, and the board works on without it.
        if (!config_.tracePath.empty()) {
            std::string error;
            trace_ = TraceLog::open(config_.tracePath, BoardModel::kBoardInfo, error);
            if (trace_) {
                tracing_ = std::make_unique<TracingDevice>(answering(), clock_, *trace_);
            } else {
                complain(error);
            }
        }
    }

    // Runs when the static instance is destroyed at normal process exit, so the counts cover the
    // whole run.
    ~Simulator() {
        if (!replay_) return;
        complain(std::string(kScenarioVariable) + ": replay of " + config_.scenario.replayFile +
                 ": " + std::to_string(replay_->answered()) +
                 " calls answered from the recording, " + std::to_string(replay_->notAnswered()) +
                 " not (answered by the model board)");
    }

    // Serialises the calls: a program may call from more than one thread.
    std::mutex& mutex() { return mutex_; }
    Device& device() { return tracing_ ? static_cast<Device&>(*tracing_) : answering(); }

private:
    static void complain(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

    // The recording to replay; a malformed one leaves the normal board.
    static std::optional<tq560::recording::Recording> loadReplay(SimConfig& config) {
        if (config.scenario.replayFile.empty()) return std::nullopt;
        std::string error;
        auto recording = loadRecording(config.scenario.replayFile, error);
        if (!recording) {
            config.warnings.push_back(std::string(kScenarioVariable) +
                                      ": replay=" + config.scenario.replayFile + ": " + error +
                                      "; using the normal board");
            // The whole scenario goes back to the defaults, not only the replay: with freq=50
            // beside an unreadable replay file, the source runs at 1000 Hz. The warning has to be
            // built first, since it quotes the file name that is cleared here.
            config.scenario = Scenario{};
        }
        return recording;
    }

    // The cast gives both branches one type; ReplayDevice and BoardModel are siblings, so the
    // conditional would not compile without it.
    Device& answering() { return replay_ ? static_cast<Device&>(*replay_) : model_; }

    // Declaration order is also lifetime order: the replay device keeps references to model_ and
    // clock_, so both stand before it and outlive it.
    SteadyClock clock_;
    SimConfig config_;
    // Its content moves into replay_ during construction, so it must not be read afterwards.
    std::optional<tq560::recording::Recording> recording_;
    BoardModel model_;
    std::unique_ptr<ReplayDevice> replay_;
    std::unique_ptr<TraceLog> trace_;
    std::unique_ptr<TracingDevice> tracing_;
    std::mutex mutex_;
};

// The first library call builds the instance, and the language lets one thread do so while others
// wait. If construction throws, the next call tries again.
Simulator& simulator() {
    static Simulator instance;
    return instance;
}

// simulator() is called inside the try so that an exception while building it also becomes -1; one
// escaping this noexcept function would end the process. The lock is held until the device has
// answered, so a replay that sleeps for recorded timing holds up other threads too.
template <class Call>
std::int32_t guarded(Call call) noexcept {
    try {
        Simulator& s = simulator();
        std::lock_guard lock(s.mutex());
        return call(s.device());
    } catch (...) {
        return -1;
    }
}

}  // namespace

extern "C" {

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index) {
    return guarded([&](Device& d) { return d.TQ560_OpenDevice(index); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h) {
    return guarded([&](Device& d) { return d.TQ560_CloseDevice(h); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text80) {
    return guarded([&](Device& d) { return d.TQ560_BoardInfo(h, text80); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DI(std::int32_t h) {
    return guarded([&](Device& d) { return d.TQ560_DI(h); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word) {
    return guarded([&](Device& d) { return d.TQ560_DO(h, word); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel,
                                              std::int32_t adRange, std::int32_t adMode,
                                              std::int32_t arg5) {
    return guarded([&](Device& d) { return d.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

// The buffer pointer goes through unchecked, null included; a replay treats a null pointer as a
// different call from one with a buffer.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                                   std::int32_t lastChannel, std::int32_t adRange,
                                                   std::int32_t adMode, std::int32_t* codes) {
    return guarded([&](Device& d) {
        return d.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return guarded([&](Device& d) { return d.TQ560_IN8(h, reg); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg,
                                                std::int32_t byte) {
    return guarded([&](Device& d) { return d.TQ560_OUT8(h, reg, byte); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return guarded([&](Device& d) { return d.TQ560_IN16(h, reg); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg,
                                                 std::int32_t word) {
    return guarded([&](Device& d) { return d.TQ560_OUT16(h, reg, word); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel,
                                                   std::int32_t code) {
    return guarded([&](Device& d) { return d.TQ560_DA_Data(h, channel, code); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                                   std::int32_t daRange1) {
    return guarded([&](Device& d) { return d.TQ560_DA_Mode(h, daRange0, daRange1); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return guarded([&](Device& d) { return d.TQ560_CNT_RUN(h, counterMode); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return guarded([&](Device& d) { return d.TQ560_CNT_RD(h, state); });
}

}  // extern "C"
