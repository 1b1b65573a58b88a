#include "scaling.h"

// The offset is taken in 64 bits: a library may hand back any 32-bit value.

namespace tq560 {

double adCodeToMillivolts(std::int32_t code, std::int32_t adRange) {
    switch (adRange) {
        case 0:
            return static_cast<double>(code) * 5000.0 / 4095.0;
        case 1:
            return static_cast<double>(code) * 10000.0 / 4095.0;
        case 2:
            return static_cast<double>(std::int64_t{code} - 2048) * 5000.0 / 2048.0;
        default:
            return static_cast<double>(std::int64_t{code} - 2048) * 10000.0 / 2048.0;
    }
}

double daCodeToVolts(std::int32_t code, std::int32_t daRange) {
    if (daRange == 1) return static_cast<double>(std::int64_t{code} - 2048) * 5.0 / 2048.0;
    return static_cast<double>(code) * 10.0 / 4095.0;
}

}  // namespace tq560
