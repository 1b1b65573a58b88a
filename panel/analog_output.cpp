// Analog output: the two scroll bars and their range radios.
#include "ORMUXDlg.h"

void CORMUXDlg::OnHScroll(int code, int thumbPosition, int scrollBarId) {
    // Filled in with the analog output section.
    ui::Dialog::OnHScroll(code, thumbPosition, scrollBarId);
}

void CORMUXDlg::OnOutputRange(int /*radioId*/) {
    // Filled in with the analog output section.
}
