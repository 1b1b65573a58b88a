#include "c_format.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>

namespace tq560 {
namespace {

// The longest width or precision honoured. glibc goes on up to INT_MAX (and
// fails beyond); a field that long is a fault in the caller, and building it
// would take gigabytes, so such a conversion prints as written instead.
constexpr long long kMaxField = 1 << 20;

// 2^-1074, the smallest double, has 1074 decimals; no double has more, so
// every further decimal is a zero.
constexpr int kMaxExactDecimals = 1074;

// The 309 digits of DBL_MAX, the point and every exact decimal, with one
// spare place in front for a carry out of the top digit.
constexpr std::size_t kFixedBuffer = 1 + 309 + 1 + kMaxExactDecimals;

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool tooLong = false;  // a width or precision past kMaxField
    int width = 0;
    int precision = -1;
    int longs = 0;
    int shorts = 0;
    char conversion = 0;
};

// Writes sign, leading zeros, body and trailing zeros, padded to the width:
// with zeros after the sign when zeroFill, else with spaces on the left, or
// on the right when left-aligned.
void emit(std::string& out, const Conversion& conv, bool zeroFill, std::string_view sign,
          std::size_t leadingZeros, std::string_view body, std::size_t trailingZeros = 0) {
    const std::size_t len = sign.size() + leadingZeros + body.size() + trailingZeros;
    const std::size_t width = conv.width > 0 ? static_cast<std::size_t>(conv.width) : 0;
    const std::size_t fill = width > len ? width - len : 0;
    if (!conv.leftAlign && !zeroFill) out.append(fill, ' ');
    out.append(sign);
    out.append(!conv.leftAlign && zeroFill ? leadingZeros + fill : leadingZeros, '0');
    out.append(body);
    out.append(trailingZeros, '0');
    if (conv.leftAlign) out.append(fill, ' ');
}

std::int64_t asInteger(const FormatArg* arg) {
    if (!arg) return 0;
    if (auto* i = std::get_if<std::int64_t>(arg)) return *i;
    if (auto* d = std::get_if<double>(arg)) {
        if (std::isfinite(*d) && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    }
    return 0;
}

double asDouble(const FormatArg* arg) {
    if (!arg) return 0.0;
    if (auto* d = std::get_if<double>(arg)) return *d;
    if (auto* i = std::get_if<std::int64_t>(arg)) return static_cast<double>(*i);
    return 0.0;
}

// The argument as the C type the length modifier names: int, short, char,
// or 64 bits with l and ll.
std::int64_t asSigned(std::int64_t v, const Conversion& conv) {
    const auto bits = static_cast<std::uint64_t>(v);
    if (conv.longs > 0) return v;
    if (conv.shorts == 1) return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    if (conv.shorts > 1) return static_cast<std::int8_t>(static_cast<std::uint8_t>(bits));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::uint64_t asUnsigned(std::int64_t v, const Conversion& conv) {
    const auto bits = static_cast<std::uint64_t>(v);
    if (conv.longs > 0) return bits;
    if (conv.shorts == 1) return static_cast<std::uint16_t>(bits);
    if (conv.shorts > 1) return static_cast<std::uint8_t>(bits);
    return static_cast<std::uint32_t>(bits);
}

void appendInteger(std::string& out, std::int64_t v, const Conversion& conv) {
    const bool isSigned = conv.conversion == 'd' || conv.conversion == 'i';
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (isSigned) {
        const std::int64_t s = asSigned(v, conv);
        negative = s < 0;
        magnitude = negative ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
    } else {
        magnitude = asUnsigned(v, conv);
    }
    char digits[24];
    char* end = digits;
    // Zero at precision 0 is no digits at all, as in C.
    if (magnitude != 0 || conv.precision != 0) {
        const int base = conv.conversion == 'x' || conv.conversion == 'X' ? 16 : 10;
        end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
        if (conv.conversion == 'X') {
            for (char* p = digits; p != end; ++p) {
                if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
            }
        }
    }
    const auto count = static_cast<std::size_t>(end - digits);
    // A precision is a minimum number of digits and turns the '0' flag off.
    const std::size_t precision = conv.precision > 0 ? static_cast<std::size_t>(conv.precision) : 0;
    emit(out, conv, conv.zeroPad && conv.precision < 0, negative ? "-" : "",
         precision > count ? precision - count : 0, std::string_view(digits, count));
}

// A double with exactly k binary fraction digits has exactly k decimal ones,
// the last a 5: it lies halfway between two values shown with k - 1.
bool isExactTie(double magnitude, int precision) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    } else if (mantissa == 0) {
        return false;
    }
    return -(exponent + std::countr_zero(mantissa)) == precision + 1;
}

void appendFloat(std::string& out, double value, const Conversion& conv) {
    const int precision = conv.precision < 0 ? 6 : conv.precision;
    const bool upper = conv.conversion == 'F';
    const std::string_view sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        emit(out, conv, false, sign, 0, upper ? "NAN" : "nan");
        return;
    }
    if (std::isinf(value)) {
        emit(out, conv, false, sign, 0, upper ? "INF" : "inf");
        return;
    }
    const double magnitude = std::fabs(value);
    const int shown = precision < kMaxExactDecimals ? precision : kMaxExactDecimals;
    char buf[kFixedBuffer];
    char* const begin = buf + 1;
    char* first = begin;
    char* last = nullptr;
    if (isExactTie(magnitude, shown)) {
        // std::to_chars, like glibc, would round this half to even. Its exact
        // expansion ends in that 5: drop it and round the rest up.
        const auto exact =
            std::to_chars(begin, buf + sizeof buf, magnitude, std::chars_format::fixed, shown + 1);
        last = exact.ptr - (shown == 0 ? 2 : 1);  // without the 5, and without a lone point
        for (char* p = last;;) {
            if (p == first) {
                *--first = '1';
                break;
            }
            --p;
            if (*p == '.') continue;
            if (*p != '9') {
                ++*p;
                break;
            }
            *p = '0';
        }
    } else {
        // Correctly rounded; only exact halves could differ from ours.
        last =
            std::to_chars(begin, buf + sizeof buf, magnitude, std::chars_format::fixed, shown).ptr;
    }
    emit(out, conv, conv.zeroPad, sign, 0,
         std::string_view(first, static_cast<std::size_t>(last - first)),
         static_cast<std::size_t>(precision - shown));
}

// Reads the digits at format[i], leaving i after them. A number past
// kMaxField, up to any number of digits, sets tooLong.
int readNumber(std::string_view format, std::size_t& i, bool& tooLong) {
    long long n = 0;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        if (n <= INT_MAX) n = n * 10 + (format[i] - '0');
    }
    if (n > kMaxField) tooLong = true;
    return n > kMaxField ? static_cast<int>(kMaxField) : static_cast<int>(n);
}

}  // namespace

void appendFixed(std::string& out, double value, int precision, int width, bool leftAlign,
                 bool zeroPad) {
    Conversion conv;
    conv.leftAlign = leftAlign;
    conv.zeroPad = zeroPad;
    conv.width = width;
    conv.precision = precision;
    conv.conversion = 'f';
    if (width > kMaxField || precision > kMaxField) {
        // What cformat shows for the same request.
        out.append(leftAlign ? "%-" : "%");
        if (zeroPad) out.push_back('0');
        if (width > 0) out.append(std::to_string(width));
        if (precision >= 0) {
            out.push_back('.');
            out.append(std::to_string(precision));
        }
        out.push_back('f');
        return;
    }
    appendFloat(out, value, conv);
}

void appendCFormat(std::string& out, std::string_view format,
                   std::initializer_list<FormatArg> args) {
    const FormatArg* next = args.begin();
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };

    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        const std::size_t start = i;
        Conversion conv;
        ++i;
        for (; i < format.size(); ++i) {
            if (format[i] == '-') {
                conv.leftAlign = true;
            } else if (format[i] == '0') {
                conv.zeroPad = true;
            } else {
                break;
            }
        }
        conv.width = readNumber(format, i, conv.tooLong);
        bool longPrecision = false;
        if (i < format.size() && format[i] == '.') {
            ++i;
            conv.precision = readNumber(format, i, longPrecision);
        }
        for (; i < format.size() && (format[i] == 'l' || format[i] == 'h'); ++i) {
            ++(format[i] == 'l' ? conv.longs : conv.shorts);
        }
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        conv.conversion = format[i];
        // A precision only cuts a text, so any precision is fine there.
        if (conv.conversion != 's' && conv.conversion != '%') conv.tooLong |= longPrecision;
        if (conv.tooLong &&
            std::string_view("diuxXfFcs").find(conv.conversion) != std::string_view::npos) {
            // The argument is used up all the same, so the next ones stay in place.
            take();
            out.append(format.substr(start, i - start + 1));
            continue;
        }
        switch (conv.conversion) {
            case '%':
                out.push_back('%');
                break;
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
                appendInteger(out, asInteger(take()), conv);
                break;
            case 'f':
            case 'F':
                appendFloat(out, asDouble(take()), conv);
                break;
            case 'c': {
                const char ch = static_cast<char>(asInteger(take()));
                emit(out, conv, false, "", 0, std::string_view(&ch, 1));
                break;
            }
            case 's': {
                std::string_view text;
                if (const FormatArg* arg = take()) {
                    if (auto* s = std::get_if<std::string_view>(arg)) text = *s;
                }
                if (conv.precision >= 0 && text.size() > static_cast<std::size_t>(conv.precision)) {
                    text = text.substr(0, static_cast<std::size_t>(conv.precision));
                }
                emit(out, conv, false, "", 0, text);
                break;
            }
            default:
                // Unknown conversions print as written, so a typo shows.
                out.append(format.substr(start, i - start + 1));
                break;
        }
    }
}

std::string cformatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    appendCFormat(out, format, args);
    return out;
}

}  // namespace tq560
