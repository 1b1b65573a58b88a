// The board as a recording saw it: each call is answered by the next
// recorded call of the same function with the same arguments (a null pointer
// counting as an argument), which gives its result and what it wrote into
// the caller's buffer. A call the recording cannot answer goes to the model
// board. The model sees every call, with buffers of its own when the
// recording answers, so that it stands where the program left it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "call_record.h"
#include "clock.h"
#include "device.h"
#include "recorded_answers.h"
#include "recording_parser.h"

namespace tq560::sim {

class ReplayDevice final : public Device {
public:
    // With `timing`, each answered call takes as long as the recorded one.
    ReplayDevice(recording::Recording recording, Device& model, Clock& clock, bool timing);
    ReplayDevice(RecordedAnswers answers, Device& model, Clock& clock, bool timing);

    std::int64_t answered() const { return answered_; }
    std::int64_t notAnswered() const { return notAnswered_; }
    // The first calls the recording could not answer, kUnansweredShown at
    // most, one line each: the call and why (RecordedAnswers::whyNot).
    static constexpr std::size_t kUnansweredShown = 5;
    const std::vector<std::string>& unanswered() const { return unanswered_; }

    std::int32_t TQ560_OpenDevice(std::int32_t index) override;
    std::int32_t TQ560_CloseDevice(std::int32_t h) override;
    std::int32_t TQ560_BoardInfo(std::int32_t h, char* text80) override;
    std::int32_t TQ560_DI(std::int32_t h) override;
    std::int32_t TQ560_DO(std::int32_t h, std::int32_t word) override;
    std::int32_t TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                          std::int32_t adMode, std::int32_t arg5) override;
    std::int32_t TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel, std::int32_t lastChannel,
                               std::int32_t adRange, std::int32_t adMode,
                               std::int32_t* codes) override;
    std::int32_t TQ560_IN8(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) override;
    std::int32_t TQ560_IN16(std::int32_t h, std::int32_t reg) override;
    std::int32_t TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) override;
    std::int32_t TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) override;
    std::int32_t TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                               std::int32_t daRange1) override;
    std::int32_t TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) override;
    std::int32_t TQ560_CNT_RD(std::int32_t h, std::int32_t* state) override;

private:
    // The recorded answer to this call, or nullptr; counts it either way.
    const recording::CallRecord* take(recording::Function function,
                                      std::initializer_list<std::int32_t> args, bool nullPointer);
    template <class ModelCall>
    std::int32_t plain(recording::Function function, std::initializer_list<std::int32_t> args,
                       ModelCall modelCall);

    RecordedAnswers answers_;
    // The answer take() gives, its buffers reused from call to call.
    recording::CallRecord answer_;
    std::vector<std::string> unanswered_;
    Device& model_;
    Clock& clock_;
    bool timing_;
    std::int64_t answered_ = 0;
    std::int64_t notAnswered_ = 0;
};

// The recording in `path` (UTF-8), read as it streams by, or nullopt and one
// line in `error` ("line 7: bad result", or why the file cannot be read).
// When its last line is cut short, what was read says so in `notice`
// (recording_reader.h's cutLineNotice).
std::optional<RecordedAnswers> loadRecording(const std::string& path, std::string& error,
                                             std::string& notice);

}  // namespace tq560::sim
