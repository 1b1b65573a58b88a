// The panel program's resources: dialog templates 100 (about box), 102
// (the panel) and 132 (board selection), string 101 and icon 128.
#pragma once

#include <QIcon>

#include "dialog_template.h"

constexpr int kIddAbout = 100;
constexpr int kIddPanel = 102;
constexpr int kIddBoardSelection = 132;
constexpr int kIdsAboutBox = 101;
constexpr int kIdrMainFrame = 128;
// The about item's system command.
constexpr unsigned kIdmAboutBox = 0x0010;

// The maker's mark with the year and month of release.
inline constexpr const char* kMakerRelease = "TQ Lab 2026.12";
inline constexpr const char* kPanelCaption = "TQ560 Test    TQ Lab 2026.12 V1.0";

const ui::DialogTemplate& panelTemplate();
const ui::DialogTemplate& boardSelectionTemplate();
const ui::DialogTemplate& aboutTemplate();

QIcon drawPanelIcon();
// String 101 and icon 128, loadable by number from then on.
void registerPanelResources();
