#include "tracing_device.h"

#include <cstring>
#include <limits>
#include <string>

#include "tq560_contract.h"

namespace tq560::sim {
namespace {

std::string argument(std::int32_t value) { return std::to_string(value); }
std::string argument(const std::string& text) { return text; }

template <class... Args>
std::string callLine(const char* function, std::int32_t result, const Args&... args) {
    std::string line = function;
    line += '(';
    bool first = true;
    ((line += (first ? "" : ","), line += argument(args), first = false), ...);
    line += ") = ";
    line += std::to_string(result);
    return line;
}

std::string quoted(const char* text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    const void* nul = std::memchr(text, '\0', kBoardInfoSize);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : kBoardInfoSize;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

}  // namespace

std::int32_t TracingDevice::TQ560_OpenDevice(std::int32_t index) {
    const std::int32_t r = board_.TQ560_OpenDevice(index);
    log_.write(callLine("TQ560_OpenDevice", r, index));
    return r;
}

std::int32_t TracingDevice::TQ560_CloseDevice(std::int32_t h) {
    const std::int32_t r = board_.TQ560_CloseDevice(h);
    log_.write(callLine("TQ560_CloseDevice", r, h));
    return r;
}

std::int32_t TracingDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    const std::int32_t r = board_.TQ560_BoardInfo(h, text80);
    const std::string text = !text80 ? "NULL" : r == 0 ? quoted(text80) : "*";
    log_.write(callLine("TQ560_BoardInfo", r, h, text));
    return r;
}

std::int32_t TracingDevice::TQ560_DI(std::int32_t h) {
    const std::int32_t r = board_.TQ560_DI(h);
    log_.write(callLine("TQ560_DI", r, h));
    return r;
}

std::int32_t TracingDevice::TQ560_DO(std::int32_t h, std::int32_t word) {
    const std::int32_t r = board_.TQ560_DO(h, word);
    log_.write(callLine("TQ560_DO", r, h, word));
    return r;
}

std::int32_t TracingDevice::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                     std::int32_t adMode, std::int32_t arg5) {
    const std::int32_t r = board_.TQ560_AD(h, channel, adRange, adMode, arg5);
    log_.write(callLine("TQ560_AD", r, h, channel, adRange, adMode, arg5));
    return r;
}

std::int32_t TracingDevice::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                          std::int32_t lastChannel, std::int32_t adRange,
                                          std::int32_t adMode, std::int32_t* codes) {
    const std::int32_t r =
        board_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    std::string written = "*";
    if (!codes) {
        written = "NULL";
    } else if (r == 0) {
        // A scan that succeeds has written every channel from first to last.
        written = "[";
        for (std::int32_t i = 0; i <= lastChannel - firstChannel; ++i) {
            if (i) written += ',';
            written += std::to_string(codes[i]);
        }
        written += ']';
    }
    log_.write(
        callLine("TQ560_AD_Scan", r, h, firstChannel, lastChannel, adRange, adMode, written));
    return r;
}

std::int32_t TracingDevice::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    const std::int32_t r = board_.TQ560_IN8(h, reg);
    log_.write(callLine("TQ560_IN8", r, h, reg));
    return r;
}

std::int32_t TracingDevice::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    const std::int32_t r = board_.TQ560_OUT8(h, reg, byte);
    log_.write(callLine("TQ560_OUT8", r, h, reg, byte));
    return r;
}

std::int32_t TracingDevice::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    const std::int32_t r = board_.TQ560_IN16(h, reg);
    log_.write(callLine("TQ560_IN16", r, h, reg));
    return r;
}

std::int32_t TracingDevice::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    const std::int32_t r = board_.TQ560_OUT16(h, reg, word);
    log_.write(callLine("TQ560_OUT16", r, h, reg, word));
    return r;
}

std::int32_t TracingDevice::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    const std::int32_t r = board_.TQ560_DA_Data(h, channel, code);
    log_.write(callLine("TQ560_DA_Data", r, h, channel, code));
    return r;
}

std::int32_t TracingDevice::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                          std::int32_t daRange1) {
    const std::int32_t r = board_.TQ560_DA_Mode(h, daRange0, daRange1);
    log_.write(callLine("TQ560_DA_Mode", r, h, daRange0, daRange1));
    return r;
}

std::int32_t TracingDevice::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    const std::int32_t r = board_.TQ560_CNT_RUN(h, counterMode);
    log_.write(callLine("TQ560_CNT_RUN", r, h, counterMode));
    return r;
}

std::int32_t TracingDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    // The board writes only 0 or 1, so the marker tells whether it wrote.
    constexpr std::int32_t kUnwritten = std::numeric_limits<std::int32_t>::min();
    std::int32_t local = kUnwritten;
    const std::int32_t r = board_.TQ560_CNT_RD(h, state ? &local : nullptr);
    std::string written = state ? "*" : "NULL";
    if (local != kUnwritten) {
        *state = local;
        written = "state=" + std::to_string(local);
    }
    log_.write(callLine("TQ560_CNT_RD", r, h, written));
    return r;
}

}  // namespace tq560::sim
