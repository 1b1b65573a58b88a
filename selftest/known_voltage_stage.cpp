/*
 * Reads each input wired to a known voltage once and passes it if the reading is within that
 * input's tolerance, limits included. A known 2.5 V read as 2503.1 mV is 3.1 mV off.
 */
#include <cmath>

#include "ranges.h"
#include "scaling.h"
#include "stages.h"
#include "text.h"

namespace tq560::selftest {

void KnownVoltageStage::run(Board& board, Findings& findings) {
    for (const KnownVoltage& known : wiring_.known) {
        // The narrower bipolar range where it fits with room for noise.
        const int range = std::fabs(known.volts) < 4.5 ? 2 : 3;
        // The conversion below must get the same range as this reading, or the code is scaled
        // wrongly.
        const std::int32_t code = board.ad(known.input, range, 0);
        const double mv = adCodeToMillivolts(code, range);
        const double off = mv - known.volts * 1000.0;
        findings.verdicts.push_back(verdict(
            *this, "AI" + std::to_string(known.input), "", std::fabs(off) <= known.toleranceMv,
            signedFixed(mv, 1) + " mV (" + signedFixed(off, 1) + " mV off)",
            signedFixed(known.volts, 3) + " V within " + fixed(known.toleranceMv, 1) + " mV"));
    }
}

}  // namespace tq560::selftest
