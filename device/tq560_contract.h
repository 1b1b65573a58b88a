// The 15 functions of the TQ560 device library as the programs call them.
// A board library, ours or the maker's, exports them with C linkage; the
// programs never link it and bind each function at run time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Our own board libraries use __stdcall on 32-bit Windows. The maker's may use
// __stdcall or __cdecl; DeviceLibrary calls either safely (foreign_call.h).
// A test library defines TQ560_CALL itself to build the other convention.
#if !defined(TQ560_CALL)
#if defined(_WIN32) && !defined(_WIN64)
#define TQ560_CALL __stdcall
#else
#define TQ560_CALL
#endif
#endif

// On Windows a .def file lists each library's exports with their ordinals, so
// that no decorated or unnumbered export slips in.
#if defined(_WIN32)
#define TQ560_EXPORT
#else
#define TQ560_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index);
std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h);
std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text80);
std::int32_t TQ560_CALL TQ560_DI(std::int32_t h);
std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word);
std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                 std::int32_t adMode, std::int32_t arg5);
std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                      std::int32_t lastChannel, std::int32_t adRange,
                                      std::int32_t adMode, std::int32_t* codes);
std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg);
std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte);
std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg);
std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word);
std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code);
std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0, std::int32_t daRange1);
std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode);
std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state);
}

namespace tq560 {

// Pointer types of the functions, for binding at run time.
using OpenDeviceFn = decltype(&::TQ560_OpenDevice);
using CloseDeviceFn = decltype(&::TQ560_CloseDevice);
using BoardInfoFn = decltype(&::TQ560_BoardInfo);
using DiFn = decltype(&::TQ560_DI);
using DoFn = decltype(&::TQ560_DO);
using AdFn = decltype(&::TQ560_AD);
using AdScanFn = decltype(&::TQ560_AD_Scan);
using In8Fn = decltype(&::TQ560_IN8);
using Out8Fn = decltype(&::TQ560_OUT8);
using In16Fn = decltype(&::TQ560_IN16);
using Out16Fn = decltype(&::TQ560_OUT16);
using DaDataFn = decltype(&::TQ560_DA_Data);
using DaModeFn = decltype(&::TQ560_DA_Mode);
using CntRunFn = decltype(&::TQ560_CNT_RUN);
using CntRdFn = decltype(&::TQ560_CNT_RD);

constexpr std::size_t kBoardInfoSize = 80;
constexpr std::size_t kMaxScanCodes = 16;
constexpr std::int32_t kNoDevice = -1;
// TQ560_AD's fifth argument, which every program passes as it is.
constexpr std::int32_t kAdArg5 = 10;

struct ContractEntry {
    int ordinal;
    std::string_view name;
};

// Each function of the library: its ordinal and its name.
inline constexpr std::array<ContractEntry, 15> kContract{{
    {1, "TQ560_OpenDevice"},
    {2, "TQ560_CloseDevice"},
    {3, "TQ560_BoardInfo"},
    {6, "TQ560_DI"},
    {7, "TQ560_DO"},
    {12, "TQ560_AD"},
    {13, "TQ560_AD_Scan"},
    {20, "TQ560_IN8"},
    {21, "TQ560_OUT8"},
    {22, "TQ560_IN16"},
    {23, "TQ560_OUT16"},
    {24, "TQ560_DA_Data"},
    {25, "TQ560_DA_Mode"},
    {30, "TQ560_CNT_RUN"},
    {31, "TQ560_CNT_RD"},
}};

}  // namespace tq560
