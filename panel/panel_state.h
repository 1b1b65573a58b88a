// The test panel's state: one program-wide record for the whole run, every
// field zero (texts empty) until the program sets it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using DeviceHandle = std::int32_t;
using BoardType = std::int32_t;  // 0 full board, 1 TQ560L
using AdMode = std::int32_t;     // 0 single-ended, 1 differential
using AdRange = std::int32_t;    // 0..+5 V, 0..+10 V, -5..+5 V, -10..+10 V
using DaRange = std::int32_t;    // 0..+10 V, -5..+5 V
using AdCode = std::int32_t;

struct PanelState {
    DeviceHandle hDevice = 0;
    BoardType boardType = 0;
    AdMode adMode = 0;
    AdRange adRange = 0;
    std::int32_t startChannel = 0;
    std::int32_t stopChannel = 0;
    DaRange daMode0 = 0;
    DaRange daMode1 = 0;
    std::int32_t doWord = 0;
    std::int32_t diWord = 0;
    // Entry n: the list row that shows channel n.
    std::array<std::int32_t, 16> rowIndex{};
    // Entry k belongs to channel startChannel + k.
    std::array<AdCode, 16> adCodes{};
    std::array<std::string, 16> codeText{};
    std::array<std::string, 16> mvText{};
};

extern PanelState panelState;
