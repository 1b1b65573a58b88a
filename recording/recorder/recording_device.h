// Passes every call on to the board's own library, unchanged, and records
// it: time, thread, function, arguments, what the call left in the caller's
// buffer, result and duration. The buffer is read only where the call's
// arguments say it may be written (pointer_argument.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "call_record.h"
#include "call_sink.h"
#include "device.h"

namespace tq560::recorder {

// Nanoseconds on the machine's monotonic clock, which a recording's times use.
inline std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class RecordingDevice final : public Device {
public:
    // Where the times come from, in nanoseconds: a simulated board's trace
    // takes the board's own clock, so that its times are the board's.
    using TimeSource = std::function<std::int64_t()>;

    RecordingDevice(Device& real, CallSink& sink, TimeSource now = monotonicNs)
        : real_(real), sink_(sink), now_(std::move(now)) {}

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
    // A call of a function without a pointer argument.
    template <class Call>
    std::int32_t recorded(recording::Function function, std::initializer_list<std::int32_t> args,
                          Call call);
    // A call through a pointer, watched by `watch` (pointer_argument.h).
    template <class Watch, class Call>
    std::int32_t recorded(recording::Function function, std::initializer_list<std::int32_t> args,
                          const Watch& watch, Call call);

    Device& real_;
    CallSink& sink_;
    TimeSource now_;
};

}  // namespace tq560::recorder
