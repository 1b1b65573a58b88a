// Code and voltage conversions shared by every display. The order of the
// operations is part of the result: integer offset, to double, times the
// full-scale constant, divided by the code span.
#pragma once

#include <cstdint>

namespace tq560 {

// Millivolts of an analog input code in AdRange 0..3; any other range reads
// as range 3, the widest, so a stray value still gives a finite number.
double adCodeToMillivolts(std::int32_t code, std::int32_t adRange);

// Volts of an analog output code in DaRange 0 (0..+10 V) or 1 (-5..+5 V);
// anything but 1 counts as 0.
double daCodeToVolts(std::int32_t code, std::int32_t daRange);

}  // namespace tq560
