// What a stage says about one item of the board: its verdict, the figure
// behind it and the limit it was held to, never a bare "failed".
#pragma once

#include <string>
#include <vector>

namespace tq560::selftest {

enum class Outcome { Pass, Fail, NotTested };

struct Verdict {
    std::string stage;    // "digital lines"
    std::string channel;  // "line 3", "AO0 -> AI0 single-ended, out 0..+10 V, in 0..+5 V"
    std::string measure;  // "offset"; empty when the channel has one verdict
    Outcome outcome = Outcome::Pass;
    std::string figure;  // "stuck at 0", "+0.4 LSB (+0.5 mV)"
    std::string limit;   // "within 8 LSB"; why, for an item not tested
};

// One analog pair's sweep in one output range, input range and wiring: what
// was set against what was read, for the charts.
struct Sweep {
    std::string channel;
    int outputRange = 0;
    int inputRange = 0;
    bool differential = false;
    std::vector<double> setVolts;
    std::vector<double> readVolts;
    // Each reading's error in codes of the input range, and the offset limit.
    std::vector<double> errorLsb;
    double limitLsb = 0;
    bool pass = true;
};

inline const char* outcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Pass:
            return "pass";
        case Outcome::Fail:
            return "FAIL";
        case Outcome::NotTested:
            return "not tested";
    }
    return "";
}

}  // namespace tq560::selftest
