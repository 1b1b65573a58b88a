#include "c_exports.h"

#include "tq560_contract.h"

namespace {

template <class Call>
std::int32_t exported(Call call) noexcept {
    return tq560::callBoard(
        [](tq560::Device& device, void* context) { return (*static_cast<Call*>(context))(device); },
        &call);
}

using tq560::Device;

}  // namespace

extern "C" {

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index) {
    return exported([&](Device& d) { return d.TQ560_OpenDevice(index); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h) {
    return exported([&](Device& d) { return d.TQ560_CloseDevice(h); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text80) {
    return exported([&](Device& d) { return d.TQ560_BoardInfo(h, text80); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DI(std::int32_t h) {
    return exported([&](Device& d) { return d.TQ560_DI(h); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word) {
    return exported([&](Device& d) { return d.TQ560_DO(h, word); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel,
                                              std::int32_t adRange, std::int32_t adMode,
                                              std::int32_t arg5) {
    return exported([&](Device& d) { return d.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                                   std::int32_t lastChannel, std::int32_t adRange,
                                                   std::int32_t adMode, std::int32_t* codes) {
    return exported([&](Device& d) {
        return d.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return exported([&](Device& d) { return d.TQ560_IN8(h, reg); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg,
                                                std::int32_t byte) {
    return exported([&](Device& d) { return d.TQ560_OUT8(h, reg, byte); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return exported([&](Device& d) { return d.TQ560_IN16(h, reg); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg,
                                                 std::int32_t word) {
    return exported([&](Device& d) { return d.TQ560_OUT16(h, reg, word); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel,
                                                   std::int32_t code) {
    return exported([&](Device& d) { return d.TQ560_DA_Data(h, channel, code); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                                   std::int32_t daRange1) {
    return exported([&](Device& d) { return d.TQ560_DA_Mode(h, daRange0, daRange1); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return exported([&](Device& d) { return d.TQ560_CNT_RUN(h, counterMode); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return exported([&](Device& d) { return d.TQ560_CNT_RD(h, state); });
}

}  // extern "C"
