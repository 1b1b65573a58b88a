// Passes every call on to a board and writes it to a trace in the recording
// format (recording/FORMAT.md): time, thread, duration, function, arguments,
// what a call wrote through a pointer, and result.
#pragma once

#include <initializer_list>

#include "call_record.h"
#include "clock.h"
#include "device.h"
#include "trace_log.h"

namespace tq560::sim {

// Being a Device itself, it can take the board's place wherever a Device is expected. It holds
// nothing but references, so the board, the clock and the log must all outlive it.
class TracingDevice final : public Device {
public:
    TracingDevice(Device& board, Clock& clock, TraceLog& log)
        : board_(board), clock_(clock), log_(log) {}

    std::int32_t TQ560_OpenDevice(std::int32_t index) override;
    std::int32_t TQ560_CloseDevice(std::int32_t h) override;
    std::int32_t TQ560_BoardInfo(std::int32_t h, char* text80) override;
    std::int32_t TQ560_DI(std::int32_t h) override;
    std::int32_t TQ560_DO(std::int32_t h, std::int32_t word) override;
    std::int32_t TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                          std::int32_t adMode, std::int32_t arg5) override;
    // `codes` cannot be among the arguments given to record, which are 32-bit integers; what the
    // board stores through it has to be recorded separately, after the call.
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
    // A call of `function` with `args`, started at `startNs`, returning `result`.
    recording::CallRecord record(recording::Function function,
                                 std::initializer_list<std::int32_t> args, std::int64_t startNs,
                                 std::int32_t result);
    // Takes any callable without wrapping it in a std::function. `args` only refers to the
    // caller's braced list, whose values live until the call's full expression ends, so it must
    // not be kept beyond that.
    template <class Call>
    std::int32_t traced(recording::Function function, std::initializer_list<std::int32_t> args,
                        Call call);
    // Returns the clock's bare count without a duration_cast, so the result is in nanoseconds only
    // as long as Clock::now() counts in them. The start must be read before the board is called,
    // as record takes it together with the result.
    std::int64_t nowNs() { return clock_.now().count(); }

    Device& board_;
    Clock& clock_;
    TraceLog& log_;
};

}  // namespace tq560::sim
