// The panel program's resources: dialog templates 100 (about box), 102
// (the panel) and 132 (board selection), string 101 and icon 128.
#pragma once

#include <span>

#include "dialog_template.h"
#include "resource.h"

constexpr int kIddAbout = IDD_ABOUTBOX;
constexpr int kIddPanel = IDD_ORMUX_DIALOG;
constexpr int kIddBoardSelection = IDD_SEL;
constexpr int kIdsAboutBox = IDS_ABOUTBOX;
constexpr int kIdrMainFrame = IDR_MAINFRAME;
// The about item's system command.
constexpr unsigned kIdmAboutBox = 0x0010;

// The maker's mark with the year and month of release.
inline constexpr const char* kMakerRelease = "TQ Lab 2026.12";
inline constexpr const char* kPanelCaption = "TQ560 Test    TQ Lab 2026.12 V1.0";

const ui::DialogTemplate& panelTemplate();
const ui::DialogTemplate& boardSelectionTemplate();
const ui::DialogTemplate& aboutTemplate();

// The bytes of ORMUX.ico, icon 128.
std::span<const unsigned char> panelIconFile();
// String 101 and icon 128, loadable by number from then on, and the texts of
// the system menu's own commands where the program shows them itself. The
// program calls it once at start, before any window.
void registerPanelResources();
