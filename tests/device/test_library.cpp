// A stand-in board library for the binding tests. Built twice: complete, and
// without TQ560_CNT_RD (TQ_OMIT_CNT_RD) to show what a partial library does.
#include "tq560_contract.h"

extern "C" {
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t) { return 42; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t) { return 0; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t, char* text) {
    if (text) text[0] = '\0';
    return 0;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DI(std::int32_t) { return 0x1234; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DO(std::int32_t, std::int32_t) { return 0; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD(std::int32_t, std::int32_t channel, std::int32_t,
                                              std::int32_t, std::int32_t) {
    return 100 + channel;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t, std::int32_t, std::int32_t,
                                                   std::int32_t, std::int32_t, std::int32_t*) {
    return -1;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN8(std::int32_t, std::int32_t) { return 0x55; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN16(std::int32_t, std::int32_t) { return 0x5555; }
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t, std::int32_t) { return 0; }
#ifndef TQ_OMIT_CNT_RD
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t, std::int32_t* state) {
    if (state) *state = 0;
    return 1000;
}
#endif
}
