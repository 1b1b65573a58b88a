// Analog output: the two scroll bars and their range radios.
#include <algorithm>
#include <optional>

#include "ORMUXDlg.h"
#include "c_format.h"
#include "panel_state.h"
#include "scaling.h"

namespace {

constexpr int kMaxCode = 4095;
constexpr int kLineStep = 1;
constexpr int kPageStep = 10;

// Ties a board output to the scroll bar that sets it and the box that shows its voltage.
struct OutputChannel {
    int channel;
    int scrollBarId;
    int voltageBoxId;
};

constexpr OutputChannel kChannel0{0, 1011, 1007};
constexpr OutputChannel kChannel1{1, 1012, 1063};

std::optional<OutputChannel> channelOfScrollBar(int scrollBarId) {
    if (scrollBarId == kChannel0.scrollBarId) return kChannel0;
    if (scrollBarId == kChannel1.scrollBarId) return kChannel1;
    return std::nullopt;
}

// Returns a reference, so OnOutputRange stores the new range through it; a channel other than 0
// means output 1.
DaRange& rangeOf(int channel) { return channel == 0 ? panelState.daMode0 : panelState.daMode1; }

// Where a scroll code moves the thumb; nothing for the codes that leave the
// scroll bar alone.
std::optional<int> scrolledPosition(int code, int current, int thumbPosition) {
    // Steps are clamped to 0..kMaxCode: a page left from 5 gives max(-5, 0) = 0, and a page right
    // from 4090 gives min(4100, 4095) = 4095.
    switch (code) {
        case ui::SB_LINELEFT:
            return std::max(current - kLineStep, 0);
        case ui::SB_LINERIGHT:
            return std::min(current + kLineStep, kMaxCode);
        case ui::SB_PAGELEFT:
            return std::max(current - kPageStep, 0);
        case ui::SB_PAGERIGHT:
            return std::min(current + kPageStep, kMaxCode);
        case ui::SB_THUMBTRACK:
            return thumbPosition;
        default:
            return std::nullopt;
    }
}

// One range radio: the output it belongs to, the range it selects and the code that stands for 0 V
// in that range.
struct OutputRange {
    int radioId;
    OutputChannel output;
    DaRange range;
    int zeroVoltCode;
};

constexpr OutputRange kOutputRanges[] = {
    {1074, kChannel0, 0, 0},
    {1075, kChannel0, 1, 2048},
    {1078, kChannel1, 0, 0},
    {1079, kChannel1, 1, 2048},
};

}  // namespace

void CORMUXDlg::OnHScroll(int code, int thumbPosition, int scrollBarId) {
    // A bar other than 1011 and 1012 writes nothing to the board and goes to the base class alone.
    if (const auto output = channelOfScrollBar(scrollBarId)) {
        if (const auto pos = scrolledPosition(code, scrollPos(scrollBarId), thumbPosition)) {
            setScrollPos(scrollBarId, *pos);
        }
        // The scroll bar is the only record of the output code: write what it
        // shows, on every notification.
        const int daCode = scrollPos(scrollBarId);
        device_.TQ560_DA_Data(panelState.hDevice, output->channel, daCode);
        const double volts = tq560::daCodeToVolts(daCode, rangeOf(output->channel));
        setItemText(output->voltageBoxId, tq560::cformat("%5.3fV", volts));
    }
    ui::Dialog::OnHScroll(code, thumbPosition, scrollBarId);
}

void CORMUXDlg::OnOutputRange(int radioId) {
    const auto* entry =
        std::find_if(std::begin(kOutputRanges), std::end(kOutputRanges),
                     [radioId](const OutputRange& r) { return r.radioId == radioId; });
    if (entry == std::end(kOutputRanges)) return;
    const OutputChannel& output = entry->output;

    // The state changes first because TQ560_DA_Mode takes the ranges of both outputs in one call,
    // so the other output's range is passed along unchanged.
    rangeOf(output.channel) = entry->range;
    device_.TQ560_DA_Mode(panelState.hDevice, panelState.daMode0, panelState.daMode1);
    setScrollRange(output.scrollBarId, 0, kMaxCode);
    // The old code would mean another voltage in the new range, so the output returns to 0 V:
    // radio 1075 selects range 1, then moves bar 1011 and output 0 to code 2048.
    setScrollPos(output.scrollBarId, entry->zeroVoltCode);
    device_.TQ560_DA_Data(panelState.hDevice, output.channel, entry->zeroVoltCode);
    setItemText(output.voltageBoxId, "0.000V");
}
