// The simulated TQ560: a board on a bench with a loopback cable, so that the
// programs come alive without hardware.
//
// Analog inputs. Differential channel n reads input n minus input n+8.
//
//   input  single-ended signal                  differential channel
//     0    analog output 0 (loopback)           0  analog output 0
//     1    analog output 1 (loopback)           1  analog output 1
//     2    sine 0.5 Hz, +0.5 V .. +4.5 V        2  sine minus 1 V
//     3    square 1 Hz, +1 V / +4 V             3  the square
//     4    sawtooth 0.25 Hz, -4 V rising to +4  4  sawtooth minus 2.5 V
//     5    triangle 0.2 Hz, -8 V .. +8 V        5  the triangle
//     6    reference +2.5 V                     6  -5.0 V
//     7    reference -2.5 V                     7  +5.0 V
//     8    ground
//     9    ground
//    10    reference +1.0 V
//    11    ground
//    12    reference +2.5 V
//    13    ground
//    14    reference +7.5 V
//    15    reference -7.5 V
//
// Every reading carries up to one code of noise either way; a voltage outside
// the selected range reads 0 or 4095. Time-varying signals start at phase 0
// when the model is made.
//
// Digital: input bits 0..14 read output bits 0..14; input bit 15 is the
// frequency source, a square wave (high in the first half of each period,
// rising at the start of it), 1 kHz unless the scenario says otherwise.
//
// Counter: mode 0 counts rising edges of input 15 since TQ560_CNT_RUN(h, 0);
// mode 1 opens a one-second gate, during which reads give 0 with state 1, and
// then gives the edges counted in the gate (the frequency in Hz) with state 0.
// A count beyond the counter's capacity reads -1.
//
// Register 6 holds 16 bits: TQ560_OUT16 writes them all, TQ560_OUT8 the low
// byte; TQ560_IN8 reads the low byte. No other register exists.
//
// Faults (scenario.h) act where a real board's would: stuck and shorted lines
// on the digital inputs, gain and offset on an analog output's voltage,
// offset and noise on an analog input's, a dead input in the converter's
// reading of it, lost edges in the counter's count mode.
//
// A rejected call (bad handle or argument, or a dead board) returns -1 and
// changes nothing; a dead board also writes a state of 0.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "clock.h"
#include "device.h"
#include "noise_source.h"
#include "scenario.h"

namespace tq560::sim {

class BoardModel final : public Device {
public:
    static constexpr std::int32_t kHandle = 0;
    static constexpr std::int32_t kRegister = 6;
    static constexpr std::uint64_t kDefaultNoiseSeed = 0x7156;
    static constexpr std::string_view kBoardInfo =
        "TQ560 simulated board (libtq560 sim, no hardware attached)";

    // `noiseCodes` is the largest noise in codes; 0 gives exact readings.
    explicit BoardModel(Clock& clock, Scenario scenario = {},
                        std::uint64_t noiseSeed = kDefaultNoiseSeed, double noiseCodes = 1.0);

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
    enum class CounterRun { Idle, Counting, Measuring };

    // Waits out the latency and counts the call; false once the board is dead.
    bool answers();
    bool isOpen(std::int32_t h) const;
    std::chrono::nanoseconds elapsed();
    double inputVolts(std::int32_t input, std::chrono::nanoseconds t) const;
    // The input as the converter sees it: with its faults' offset and noise.
    double faultyInputVolts(std::int32_t input, std::chrono::nanoseconds t);
    double channelVolts(std::int32_t channel, std::int32_t adMode, std::chrono::nanoseconds t);
    std::int32_t deadCode(std::int32_t channel, std::int32_t adMode) const;
    std::int32_t sample(double volts, std::int32_t adRange);
    std::int32_t reading(std::int32_t channel, std::int32_t adRange, std::int32_t adMode,
                         std::chrono::nanoseconds t);
    std::int32_t digitalInputs(std::chrono::nanoseconds t) const;
    // Edges the count mode has seen between its start and t.
    std::int64_t countedEdges(std::chrono::nanoseconds t) const;
    // Rising edges of the frequency source in (0, t].
    std::int64_t edgesUntil(std::chrono::nanoseconds t) const;
    bool sourceHigh(std::chrono::nanoseconds t) const;
    std::int32_t counterReading(std::int64_t count) const;

    Clock& clock_;
    Scenario scenario_;
    std::chrono::nanoseconds epoch_;
    NoiseSource noise_;
    // The noise faults' own, so that the normal noise is the same with them.
    NoiseSource faultNoise_;
    double noiseCodes_;

    std::int64_t calls_ = 0;
    bool open_ = false;
    std::array<std::int32_t, 2> daCode_{};
    std::array<std::int32_t, 2> daRange_{};
    std::int32_t doWord_ = 0;
    std::int32_t register6_ = 0;
    CounterRun counterRun_ = CounterRun::Idle;
    std::chrono::nanoseconds counterStart_{};
};

}  // namespace tq560::sim
