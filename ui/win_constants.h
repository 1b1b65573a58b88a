// The handful of Windows values the panel's code is written against: command
// ids, notification codes, scroll codes, system commands and metrics, and the
// COLORREF layout. The numbers are the platform's, so handlers read as they
// would on Windows.
#pragma once

#include <cstdint>

namespace ui {

// A control without an id of its own (a label, a group box).
constexpr int kNoId = -1;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Control notifications carried by a command.
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;

// Results of combo box and list operations that fail.
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// Horizontal scroll notification codes.
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_LEFT = 6;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// System commands; the low four bits are the platform's own.
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_RESTORE = 0xF120;
constexpr unsigned kSysCommandMask = 0xFFF0;

// System metrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Check states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
           (static_cast<COLORREF>(b & 0xFF) << 16);
}
constexpr int redOf(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace ui
