// Resource numbers and texts of the panel program, read by both the C++
// code and the Windows resource script, so each is written down once.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ORMUX_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_SEL 132

// The text of string 101: the system menu's about item, A its access key.
#define TEXT_ABOUTBOX "关于 ORMUX(&A)..."
