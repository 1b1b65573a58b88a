#include "c_format.h"

#include <double-conversion/double-conversion.h>

#include <cmath>
#include <cstdio>

namespace tq560 {
namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringBuilder;

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    int longs = 0;
    char conversion = 0;
};

void pad(std::string& out, std::size_t from, const Conversion& conv, bool numeric) {
    const std::size_t len = out.size() - from;
    if (conv.width <= 0 || len >= static_cast<std::size_t>(conv.width)) return;
    const std::size_t fill = static_cast<std::size_t>(conv.width) - len;
    if (conv.leftAlign) {
        out.append(fill, ' ');
    } else if (conv.zeroPad && numeric) {
        // Zeros go after the sign, as printf puts them.
        std::size_t at = from;
        if (at < out.size() && (out[at] == '-' || out[at] == '+')) ++at;
        out.insert(at, fill, '0');
    } else {
        out.insert(from, fill, ' ');
    }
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

void appendDecimal(std::string& out, std::int64_t v, const Conversion& conv) {
    if (conv.longs == 0) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    const std::size_t from = out.size();
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    out.append(buf, static_cast<std::size_t>(n));
    pad(out, from, conv, true);
}

void appendUnsigned(std::string& out, std::int64_t v, const Conversion& conv) {
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (conv.longs == 0) u = static_cast<std::uint32_t>(u);
    const char* digits = conv.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    const unsigned base = conv.conversion == 'u' ? 10 : 16;
    char buf[24];
    int n = 0;
    do {
        buf[n++] = digits[u % base];
        u /= base;
    } while (u != 0);
    // A precision is a minimum number of digits, as in "%.2X".
    while (n < conv.precision && n < static_cast<int>(sizeof buf)) buf[n++] = '0';
    const std::size_t from = out.size();
    while (n > 0) out.push_back(buf[--n]);
    pad(out, from, conv, conv.precision < 0);
}

}  // namespace

void appendFixed(std::string& out, double value, int precision, int width, bool leftAlign,
                 bool zeroPad) {
    Conversion conv;
    conv.leftAlign = leftAlign;
    conv.zeroPad = zeroPad;
    conv.width = width;
    if (precision < 0) precision = 6;
    if (precision > DoubleToStringConverter::kMaxFixedDigitsAfterPoint) {
        precision = DoubleToStringConverter::kMaxFixedDigitsAfterPoint;
    }
    const std::size_t from = out.size();
    static const DoubleToStringConverter converter(DoubleToStringConverter::NO_FLAGS, "inf", "nan",
                                                   'e', 0, 0, 0, 0);
    char buf[DoubleToStringConverter::kMaxFixedDigitsBeforePoint +
             DoubleToStringConverter::kMaxFixedDigitsAfterPoint + 8];
    StringBuilder builder(buf, sizeof buf);
    if (converter.ToFixed(value, precision, &builder)) {
        const int n = builder.position();
        out.append(buf, static_cast<std::size_t>(n));
    } else if (std::isnan(value)) {
        out.append(std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        out.append(value < 0 ? "-inf" : "inf");
    } else {
        // Beyond 1e60 every double is an integer, so there is no half to round.
        char big[400];
        const int n = std::snprintf(big, sizeof big, "%.*f", precision, value);
        if (n > 0) out.append(big, static_cast<std::size_t>(std::min<int>(n, sizeof big - 1)));
    }
    pad(out, from, conv, std::isfinite(value));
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
        for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
            conv.width = std::min(conv.width * 10 + (format[i] - '0'), 4096);
        }
        if (i < format.size() && format[i] == '.') {
            conv.precision = 0;
            for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
                conv.precision = std::min(conv.precision * 10 + (format[i] - '0'), 4096);
            }
        }
        for (; i < format.size() && (format[i] == 'l' || format[i] == 'h'); ++i) {
            if (format[i] == 'l') ++conv.longs;
        }
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        conv.conversion = format[i];
        switch (conv.conversion) {
            case '%':
                out.push_back('%');
                break;
            case 'd':
            case 'i':
                appendDecimal(out, asInteger(take()), conv);
                break;
            case 'u':
            case 'x':
            case 'X':
                appendUnsigned(out, asInteger(take()), conv);
                break;
            case 'f':
            case 'F':
                appendFixed(out, asDouble(take()), conv.precision, conv.width, conv.leftAlign,
                            conv.zeroPad);
                break;
            case 'c': {
                const std::size_t from = out.size();
                out.push_back(static_cast<char>(asInteger(take())));
                pad(out, from, conv, false);
                break;
            }
            case 's': {
                const FormatArg* arg = take();
                const std::size_t from = out.size();
                if (arg) {
                    if (auto* s = std::get_if<std::string_view>(arg)) {
                        std::string_view text = *s;
                        if (conv.precision >= 0 &&
                            text.size() > static_cast<std::size_t>(conv.precision)) {
                            text = text.substr(0, static_cast<std::size_t>(conv.precision));
                        }
                        out.append(text);
                    }
                }
                pad(out, from, conv, false);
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
