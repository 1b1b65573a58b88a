// What a recording's calls read and set on the board, one reading at a time:
// the one decoding of calls into channels, codes, ranges and volts, shared by
// the report and the CSV so that both show the same numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recording_reader.h"

namespace tq560::recording {

enum class Signal {
    AnalogIn,    // TQ560_AD, TQ560_AD_Scan: one reading per channel
    AnalogOut,   // TQ560_DA_Data
    DigitalOut,  // TQ560_DO: the 16-bit word set
    DigitalIn,   // TQ560_DI: the 16-bit word read
    Counter,     // TQ560_CNT_RD: a count or a frequency in Hz
};

inline constexpr int kCountMode = 0;
inline constexpr int kFrequencyMode = 1;

struct Reading {
    Signal signal = Signal::AnalogIn;
    std::int64_t timeNs = 0;
    // The analog channel; -1 for the digital words and the counter.
    int channel = -1;
    // False when the call gave no value: a failed or unwritten scan, a
    // TQ560_AD or TQ560_DI that returned -1.
    bool hasCode = false;
    std::int32_t code = 0;
    // The input range and mode of the call; the output range in force; -1
    // when not known (an output set before any TQ560_DA_Mode in its session).
    int range = -1;
    // Analog input: 0 single-ended, 1 differential. Counter: the mode of the
    // last TQ560_CNT_RUN in the session, -1 before any.
    int mode = -1;
    bool hasVolts = false;
    double volts = 0;
    // The call's own result, and whether it is a failure (-1).
    std::int32_t result = 0;
    bool failed = false;
    // TQ560_CNT_RD's state: nonzero while a frequency is still measured.
    std::int32_t state = 0;
    // The call and its repeats: the reading stands for this many calls.
    std::int64_t count = 1;
};

// Decodes the entries of one recording in their order; keeps the output
// ranges and the counter mode in force, which each new session forgets.
class ReadingDecoder {
public:
    // The readings of `entry` (none for most functions and for headers and
    // started lines) replace those in `out`.
    void decode(const Entry& entry, std::vector<Reading>& out);

private:
    int daRange_[2] = {-1, -1};
    int counterMode_ = -1;
};

// The volts as the programs show them: analog inputs as ORMUX and ts_tq560
// print millivolts ("%.1f" mV), moved to volts digit for digit ("1234.5" mV
// is "1.2345"); analog outputs as ORMUX prints them ("%.3f" V). Empty
// without volts.
std::string voltsText(const Reading& reading);

}  // namespace tq560::recording
