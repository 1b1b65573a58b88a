// Analog input: channel-by-channel and scan sampling into the list.
#include <array>
#include <cstddef>

#include "ORMUXDlg.h"
#include "c_format.h"
#include "panel_state.h"
#include "scaling.h"
#include "tq560_contract.h"

namespace {

constexpr int kList = 1000;
constexpr int kCodeColumn = 1;
constexpr int kMillivoltColumn = 2;
constexpr int kStartCombo = 1051;
constexpr int kStopCombo = 1052;
constexpr int kChannelTimer = 1;
constexpr int kScanTimer = 4;
constexpr int kPeriodMs = 100;

std::size_t at(int index) { return static_cast<std::size_t>(index); }

int lastChannelOfMode() { return panelState.adMode == 1 ? 7 : 15; }

// Walks all sixteen row indices: after a change to differential mode the
// upper eight name rows that no longer exist, and setting those changes nothing.
void blankValueCells(ui::Dialog& panel) {
    for (int n = 0; n < 16; ++n) {
        const int row = panelState.rowIndex[at(n)];
        panel.listSetItemText(kList, row, kCodeColumn, "");
        panel.listSetItemText(kList, row, kMillivoltColumn, "");
    }
}

// Formats a pass whose codes are indexed by channel - s, then shows it in
// the rows of s..e; other rows keep what they show.
void showPass(ui::Dialog& panel, int s, int e, const std::array<AdCode, 16>& codes) {
    for (int c = s; c <= e; ++c) {
        panelState.codeText[at(c - s)] =
            tq560::cformat("%.0f", static_cast<double>(codes[at(c - s)]));
    }
    for (int c = s; c <= e; ++c) {
        const double millivolts = tq560::adCodeToMillivolts(codes[at(c - s)], panelState.adRange);
        panelState.mvText[at(c - s)] = tq560::cformat("%6.1fmV", millivolts);
    }
    for (int c = s; c <= e; ++c) {
        const int row = panelState.rowIndex[at(c)];
        panel.listSetItemText(kList, row, kCodeColumn, panelState.codeText[at(c - s)]);
        panel.listSetItemText(kList, row, kMillivoltColumn, panelState.mvText[at(c - s)]);
    }
}

// The combo boxes keep 0 <= start <= stop <= 15; a range outside it would
// index past the buffers, so a tick never samples one.
bool isSampledRange(int s, int e) { return 0 <= s && s <= e && e <= 15; }

}  // namespace

void CORMUXDlg::OnStartChannelSampling() {
    enableItem(1005, false);
    enableItem(1081, true);
    enableItem(1006, true);
    enableItem(kStartCombo, false);
    enableItem(kStopCombo, false);
    blankValueCells(*this);
    killTimer(kScanTimer);
    setTimer(kChannelTimer, kPeriodMs);
}

void CORMUXDlg::OnStartScanSampling() {
    enableItem(1005, true);
    enableItem(1081, false);
    enableItem(1006, true);
    enableItem(kStartCombo, false);
    enableItem(kStopCombo, false);
    blankValueCells(*this);
    killTimer(kChannelTimer);
    setTimer(kScanTimer, kPeriodMs);
}

void CORMUXDlg::OnStopSampling() {
    enableItem(1005, true);
    enableItem(1081, true);
    enableItem(1006, false);
    enableItem(kStartCombo, true);
    enableItem(kStopCombo, true);
    killTimer(kChannelTimer);
    killTimer(kScanTimer);
}

void CORMUXDlg::OnSelchangeStartChannel() {
    const int last = lastChannelOfMode();
    const int pos = comboGetCurSel(kStartCombo);
    if (pos < 0 || pos > last) return;

    panelState.startChannel = pos;
    comboResetContent(kStopCombo);
    blankValueCells(*this);
    for (int c = panelState.startChannel; c <= last; ++c) {
        comboAddString(kStopCombo, tq560::cformat("%d", c));
    }
    comboSetCurSel(kStopCombo, last - panelState.startChannel);
    panelState.stopChannel = last;
}

void CORMUXDlg::OnSelchangeStopChannel() {
    const int pos = comboGetCurSel(kStopCombo);
    if (pos < 0 || panelState.startChannel + pos > lastChannelOfMode()) return;

    blankValueCells(*this);
    panelState.stopChannel = panelState.startChannel + pos;
}

void CORMUXDlg::OnInputRange(int adRange) { panelState.adRange = adRange; }

void CORMUXDlg::OnInputMode(int adMode) {
    const int channels = adMode == 1 ? 8 : 16;
    panelState.adMode = adMode;
    panelState.startChannel = 0;
    panelState.stopChannel = channels - 1;

    comboResetContent(kStartCombo);
    comboResetContent(kStopCombo);
    for (int i = 0; i < channels; ++i) {
        comboAddString(kStartCombo, tq560::cformat("%d", i));
        comboAddString(kStopCombo, tq560::cformat("%d", i));
    }
    comboSetCurSel(kStartCombo, 0);
    comboSetCurSel(kStopCombo, channels - 1);

    listDeleteAllItems(kList);
    for (int j = 0; j < channels; ++j) {
        panelState.rowIndex[at(j)] = listInsertItem(kList, j, tq560::cformat("%i", j));
    }
}

void CORMUXDlg::channelByChannelTick() {
    const int s = panelState.startChannel;
    const int e = panelState.stopChannel;
    if (!isSampledRange(s, e)) return;
    // Every conversion of the pass comes before anything is shown.
    for (int c = s; c <= e; ++c) {
        panelState.adCodes[at(c - s)] = device_.TQ560_AD(panelState.hDevice, c, panelState.adRange,
                                                         panelState.adMode, tq560::kAdArg5);
    }
    showPass(*this, s, e, panelState.adCodes);
}

void CORMUXDlg::scanTick() {
    const int s = panelState.startChannel;
    const int e = panelState.stopChannel;
    if (!isSampledRange(s, e)) return;
    // Zeroed, so a scan that fails shows code 0 rather than stale memory.
    std::array<AdCode, 16> scanBuffer{};
    device_.TQ560_AD_Scan(panelState.hDevice, s, e, panelState.adRange, panelState.adMode,
                          scanBuffer.data());
    showPass(*this, s, e, scanBuffer);
}
