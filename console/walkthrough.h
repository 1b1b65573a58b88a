// ts_tq560's one sequence: takes the board once through all its functions,
// printing what it reads and waiting for a key between stages.
#pragma once

#include <array>
#include <cstdint>

#include "console.h"
#include "device.h"
#include "monotonic_clock.h"
#include "tq560_contract.h"

namespace tq560 {

class Walkthrough {
public:
    Walkthrough(Device& device, Console& console, MonotonicClock clock);

    // Runs the whole sequence and returns the exit code, which is always 0.
    int run();

private:
    bool openBoard();
    void showBoardInformation();
    void testRegisters();
    void runSingleConversions();
    void runScanStage();
    void scanPass();
    void testDigitalPorts();
    void measureFrequency();
    void stepAnalogOutputs(std::int32_t channel);
    void holdLevel(const char* label, std::int32_t channel, std::int32_t code);

    Device& device_;
    Console& console_;
    MonotonicClock clock_;
    std::int32_t handle_ = kNoDevice;
    // Reused by every scan pass, so a failed pass shows the previous codes.
    std::array<std::int32_t, kMaxScanCodes> codes_{};
};

}  // namespace tq560
