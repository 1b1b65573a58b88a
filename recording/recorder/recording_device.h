// Passes every call on to the board's own library, unchanged, and records
// it: time, thread, function, arguments, what the call left in the caller's
// buffer, result and duration. The buffer is read only where the call may
// have written it, and never beyond what the call's arguments ask for.
#pragma once

#include <initializer_list>

#include "call_record.h"
#include "device.h"
#include "recording_sink.h"

namespace tq560::recorder {

class RecordingDevice final : public Device {
public:
    RecordingDevice(Device& real, RecordingSink& sink) : real_(real), sink_(sink) {}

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
    // The call as it starts; `pointer` is its pointer argument, if any.
    recording::CallRecord begin(recording::Function function,
                                std::initializer_list<std::int32_t> args, const void* pointer);
    void end(std::uint64_t ticket, recording::CallRecord& call, std::int32_t result);
    template <class Call>
    std::int32_t recorded(recording::Function function, std::initializer_list<std::int32_t> args,
                          Call call);

    Device& real_;
    RecordingSink& sink_;
};

}  // namespace tq560::recorder
