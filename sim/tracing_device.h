// Passes every call on to a board and writes it to a trace: function,
// arguments and result, with what a call wrote through a pointer in place of
// the pointer, e.g.
//   TQ560_AD(0,3,2,0,10) = 2051
//   TQ560_AD_Scan(0,0,3,2,0,[2048,2051,3072,1024]) = 0
//   TQ560_CNT_RD(0,state=1) = 0
//   TQ560_BoardInfo(0,"TQ560 simulated board ...") = 0
// A pointer the call did not write through shows as *, a null one as NULL.
#pragma once

#include "device.h"
#include "trace_log.h"

namespace tq560::sim {

class TracingDevice final : public Device {
public:
    TracingDevice(Device& board, TraceLog& log) : board_(board), log_(log) {}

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
    Device& board_;
    TraceLog& log_;
};

}  // namespace tq560::sim
