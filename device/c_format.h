// C-style formatting for every number the programs show, the same on every
// platform, with the standard library alone.
//
// Renders the printf conversions d, i, u, x, X, s, c, f, F and %% with flags
// '-' and '0', width, precision and the hh/h/l/ll length modifiers (l is 64
// bits everywhere), as glibc does, with two deliberate differences:
// - "%f" rounds a value that lies exactly halfway between two shown values
//   away from zero (156.25 -> "156.3"), judged on the exact binary value.
//   glibc and std::to_chars round such halves to even, which the board's
//   manuals do not.
// - A width or precision above 1048576 (2^20) prints the conversion as
//   written and uses up its argument, instead of building a field that long
//   (or failing, as printf does past INT_MAX).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tq560 {

using FormatArg = std::variant<std::int64_t, double, std::string_view>;

// Missing arguments print as 0 or as the empty text; surplus ones are ignored.
std::string cformatArgs(std::string_view format, std::initializer_list<FormatArg> args);
void appendCFormat(std::string& out, std::string_view format,
                   std::initializer_list<FormatArg> args);

// "%<width>.<precision>f" with halves rounded away from zero; a negative
// precision means 6.
void appendFixed(std::string& out, double value, int precision, int width = 0,
                 bool leftAlign = false, bool zeroPad = false);

namespace detail {
template <class T>
FormatArg toFormatArg(const T& v) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(v);
    } else {
        return std::string_view(v);
    }
}
}  // namespace detail

template <class... Args>
std::string cformat(std::string_view format, const Args&... args) {
    return cformatArgs(format, {detail::toFormatArg(args)...});
}

}  // namespace tq560
