// A stand-in board library for the binding tests. Every function records its
// own name and the arguments it received, and returns its ordinal times 1000
// plus the handle, so a test can tell which function a call reached and
// whether all its arguments arrived. Built in variants: complete; without
// TQ560_CNT_RD (TQ_OMIT_CNT_RD); and on 32-bit Windows once more with
// TQ560_CALL=__cdecl beside our usual __stdcall.
#include <cstdio>

#include "tq560_contract.h"

namespace {

// One record for the whole library: each board call overwrites it, so a test must read it before
// making the next call.
char lastCall[160] = "";

// Formats into lastCall, cutting the text at 159 characters. The format's conversions must match
// the arguments in number and type.
template <class... Args>
void record(const char* format, Args... args) {
    std::snprintf(lastCall, sizeof lastCall, format, args...);
}

// DO with handle 11 gives 7 * 1000 + 11 = 7011. Handles from 0 to 999 keep the ordinal readable in
// the thousands.
std::int32_t result(int ordinal, std::int32_t h) { return ordinal * 1000 + h; }

// Records a fixed word instead of an address, which would differ from run to run; a null pointer
// still shows as "null".
const char* pointerName(const void* p, const char* name) { return p ? name : "null"; }

}  // namespace

extern "C" {

// What the last call into the library was, as "TQ560_AD(1,2,3,4,10)".
TQ560_EXPORT void TQ560Test_LastCall(char* out, int size) {
    // Cuts the text to the caller's buffer and ends it with a zero. Without TQ560_CALL in its
    // declaration, this function keeps the same convention in every variant, so one pointer type
    // reaches it.
    std::snprintf(out, static_cast<std::size_t>(size), "%s", lastCall);
}

// There is no handle yet, so the index takes its place in the result: index 5 returns 1005.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index) {
    record("TQ560_OpenDevice(%d)", index);
    return result(1, index);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h) {
    record("TQ560_CloseDevice(%d)", h);
    return result(2, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text) {
    record("TQ560_BoardInfo(%d,%s)", h, pointerName(text, "text"));
    // Handle 9 writes "test board 9". The caller's buffer must hold kBoardInfoSize characters,
    // since that is the limit used here.
    if (text) std::snprintf(text, tq560::kBoardInfoSize, "test board %d", h);
    return result(3, h);
}
// The ordinals have gaps, here from 3 to 6, so each function states its own number. The binding
// tests hold the same numbers in their table, and both must change together.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DI(std::int32_t h) {
    record("TQ560_DI(%d)", h);
    return result(6, h);
}
// The word is recorded in decimal: 0xBEEF appears as 48879.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word) {
    record("TQ560_DO(%d,%d)", h, word);
    return result(7, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel,
                                              std::int32_t adRange, std::int32_t adMode,
                                              std::int32_t arg5) {
    record("TQ560_AD(%d,%d,%d,%d,%d)", h, channel, adRange, adMode, arg5);
    return result(12, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t first,
                                                   std::int32_t last, std::int32_t adRange,
                                                   std::int32_t adMode, std::int32_t* codes) {
    record("TQ560_AD_Scan(%d,%d,%d,%d,%d,%s)", h, first, last, adRange, adMode,
           pointerName(codes, "codes"));
    // The order matters: with first not negative and last not below it, the subtraction cannot
    // overflow. At most 16 codes are written, and a scan outside these bounds is recorded but
    // leaves the buffer alone.
    if (codes && first >= 0 && last >= first && last - first < 16) {
        // The buffer starts at the first channel, not at channel 0: a scan from 4 to 9 puts 104 to
        // 109 in codes[0] to codes[5] and leaves codes[6] untouched.
        for (std::int32_t c = first; c <= last; ++c) codes[c - first] = 100 + c;
    }
    return result(13, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg) {
    record("TQ560_IN8(%d,%d)", h, reg);
    return result(20, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg,
                                                std::int32_t byte) {
    record("TQ560_OUT8(%d,%d,%d)", h, reg, byte);
    return result(21, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg) {
    record("TQ560_IN16(%d,%d)", h, reg);
    return result(22, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg,
                                                 std::int32_t word) {
    record("TQ560_OUT16(%d,%d,%d)", h, reg, word);
    return result(23, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel,
                                                   std::int32_t code) {
    record("TQ560_DA_Data(%d,%d,%d)", h, channel, code);
    return result(24, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                                   std::int32_t daRange1) {
    record("TQ560_DA_Mode(%d,%d,%d)", h, daRange0, daRange1);
    return result(25, h);
}
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    record("TQ560_CNT_RUN(%d,%d)", h, counterMode);
    return result(30, h);
}
#ifndef TQ_OMIT_CNT_RD
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    record("TQ560_CNT_RD(%d,%s)", h, pointerName(state, "state"));
    // Writes a known value, so a test can see that the pointer itself arrived and not just a
    // non-null one.
    if (state) *state = 31;
    return result(31, h);
}
#endif
}
