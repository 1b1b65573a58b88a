// Numbers as the verdicts show them: fixed decimals, halves away from zero,
// an explicit sign where a figure may go either way.
#pragma once

#include <string>

#include "c_format.h"

namespace tq560::selftest {

inline std::string fixed(double value, int decimals) {
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

inline std::string signedFixed(double value, int decimals) {
    const std::string text = fixed(value, decimals);
    // A value that rounds to zero has no sign.
    const bool zero = text.find_first_not_of("-0.") == std::string::npos;
    if (text.front() == '-' && !zero) return text;
    // Appended, not "+" + text: GCC 12 at -O3 sees an overlapping copy in
    // that operator+ (GCC bug 105329).
    std::string out(1, '+');
    out.append(text, text.front() == '-' ? 1 : 0);
    return out;
}

inline std::string hex(int value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int d = digits - 1; d >= 0; --d) text += kDigits[(value >> (4 * d)) & 0xF];
    return text;
}

}  // namespace tq560::selftest
