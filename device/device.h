// The board as the programs see it: one method per library function, with
// the library's own names and arguments, so that a test double can stand in.
#pragma once

#include <cstdint>

namespace tq560 {

// An abstract interface that carries 32-bit integers and raw pointers, so an implementation can
// hand each call straight to the C library. DeviceLibrary implements it over the library loaded at
// run time, while waitForFrequency takes a Device reference and so works with any implementation.
// The handle h is the first argument of every call but TQ560_OpenDevice, which takes an index
// instead.
class Device {
public:
    // Virtual because DeviceLibrary unloads its library on destruction, which must also happen
    // through a Device pointer.
    virtual ~Device() = default;

    virtual std::int32_t TQ560_OpenDevice(std::int32_t index) = 0;
    virtual std::int32_t TQ560_CloseDevice(std::int32_t h) = 0;
    virtual std::int32_t TQ560_BoardInfo(std::int32_t h, char* text80) = 0;
    virtual std::int32_t TQ560_DI(std::int32_t h) = 0;
    virtual std::int32_t TQ560_DO(std::int32_t h, std::int32_t word) = 0;
    virtual std::int32_t TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                  std::int32_t adMode, std::int32_t arg5) = 0;
    virtual std::int32_t TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                       std::int32_t lastChannel, std::int32_t adRange,
                                       std::int32_t adMode, std::int32_t* codes) = 0;
    virtual std::int32_t TQ560_IN8(std::int32_t h, std::int32_t reg) = 0;
    virtual std::int32_t TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) = 0;
    virtual std::int32_t TQ560_IN16(std::int32_t h, std::int32_t reg) = 0;
    virtual std::int32_t TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) = 0;
    virtual std::int32_t TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) = 0;
    virtual std::int32_t TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                       std::int32_t daRange1) = 0;
    virtual std::int32_t TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) = 0;
    // waitForFrequency repeats this call until state is 0.
    virtual std::int32_t TQ560_CNT_RD(std::int32_t h, std::int32_t* state) = 0;
};

}  // namespace tq560
