// The harness between the board's outputs and its inputs, and the limits its
// verdicts are held to. The built-in one is the loopback cable (README); a
// wiring file describes another (wiring_file.h).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tq560::selftest {

struct DigitalLoop {
    int output = 0;  // digital output line 0..15
    int input = 0;   // the digital input line it is wired to
};

struct AnalogLoop {
    int output = 0;                   // analog output 0 or 1
    std::optional<int> singleEnded;   // the single-ended input it reaches, 0..15
    std::optional<int> differential;  // the differential channel that reads it, 0..7
};

struct KnownVoltage {
    int input = 0;  // single-ended input 0..15
    double volts = 0;
    double toleranceMv = 10;
};

struct Limits {
    double offsetLsb = 8;
    double gainPercent = 1.0;
    double linearityLsb = 4;
    double noiseLsb = 1.5;
    double scanLsb = 4;  // a scan against single readings of the same channel
    double frequencyPercent = 0.5;
    double countPercent = 2;  // edges counted over the measured time against the frequency
};

struct Wiring {
    std::vector<DigitalLoop> digital;
    std::vector<AnalogLoop> analog;
    std::vector<KnownVoltage> known;
    // The square wave on digital input 15, in hertz; 0: nothing wired there.
    std::int64_t frequencyHz = 1000;
    Limits limits;
};

// The loopback cable: analog outputs 0 and 1 to inputs 0 and 1, inputs 8 and
// 9 to ground (so differential channels 0 and 1 read the outputs too),
// digital outputs 0..14 to inputs 0..14, a 1 kHz square wave on input 15.
Wiring loopbackCable();

}  // namespace tq560::selftest
