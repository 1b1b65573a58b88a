// Analog input: channel-by-channel and scan sampling into the list.
#include "ORMUXDlg.h"

void CORMUXDlg::OnStartChannelSampling() {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnStartScanSampling() {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnStopSampling() {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnSelchangeStartChannel() {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnSelchangeStopChannel() {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnInputRange(int /*adRange*/) {
    // Filled in with the analog input section.
}

void CORMUXDlg::OnInputMode(int /*adMode*/) {
    // Filled in with the analog input section.
}

void CORMUXDlg::channelByChannelTick() {
    // Filled in with the analog input section.
}

void CORMUXDlg::scanTick() {
    // Filled in with the analog input section.
}
