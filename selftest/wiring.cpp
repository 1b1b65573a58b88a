/*
 * Fills in the built-in harness; the frequency and the limits keep the defaults of their structs.
 */
#include "wiring.h"

namespace tq560::selftest {

Wiring loopbackCable() {
    Wiring w;
    for (int line = 0; line < 15; ++line) w.digital.push_back({line, line});
    // The third number is a differential channel: 0 here sets the optional to channel 0 and does
    // not leave it empty.
    w.analog = {{0, 0, 0}, {1, 1, 1}};
    w.known = {{8, 0.0, 10}, {9, 0.0, 10}};
    return w;
}

}  // namespace tq560::selftest
