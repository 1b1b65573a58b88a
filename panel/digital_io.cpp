// Digital output and input: the sixteen output bits and the input display.
#include "ORMUXDlg.h"
#include "c_format.h"
#include "panel_state.h"

void CORMUXDlg::OnDigitalOutputBit(int /*bit*/) {
    // Filled in with the digital I/O section.
}

void CORMUXDlg::UpdateDigitalOutput() {
    device_.TQ560_DO(panelState.hDevice, panelState.doWord);
    setItemText(1049, tq560::cformat("0x%x", panelState.doWord));
}

void CORMUXDlg::UpdateDigitalInput() {
    // Filled in with the digital I/O section.
}

void CORMUXDlg::digitalInputTick() {
    // Filled in with the digital I/O section.
}
