// Counter: event counting with a live display, and the frequency measurement.
#include "ORMUXDlg.h"

void CORMUXDlg::OnStartCounting() {
    // Filled in with the counter section.
}

void CORMUXDlg::OnStopCounting() {
    // Filled in with the counter section.
}

void CORMUXDlg::OnMeasureFrequency() {
    // Filled in with the counter section.
}

void CORMUXDlg::counterTick() {
    // Filled in with the counter section.
}
