// Digital output and input: the sixteen output bits and the input display.
#include <cstdint>

#include "ORMUXDlg.h"
#include "c_format.h"
#include "panel_state.h"
#include "win_constants.h"

namespace {

constexpr ui::COLORREF kHighLevel = 0x000000FF;  // red
constexpr ui::COLORREF kLowLevel = 0x0000FF00;   // green

constexpr int kHighLegend = 1054;
constexpr int kLowLegend = 1055;
constexpr int kFirstIndicator = 1017;  // bit n shows in 1017 + n
constexpr int kBits = 16;

// Bit 0's box was added last, so it breaks the run of ids.
constexpr int outputBoxOfBit(int bit) { return bit == 0 ? 1048 : 1032 + bit; }

}  // namespace

void CORMUXDlg::OnDigitalOutputBit(int bit) {
    if (bit < 0 || bit >= kBits) return;
    const std::int32_t checked = isButtonChecked(outputBoxOfBit(bit)) == ui::BST_CHECKED ? 1 : 0;
    const std::int32_t keep = 0xFFFF & ~(1 << bit);
    panelState.doWord = (panelState.doWord & keep) + (checked << bit);
    UpdateDigitalOutput();
}

void CORMUXDlg::UpdateDigitalOutput() {
    device_.TQ560_DO(panelState.hDevice, panelState.doWord);
    setItemText(1049, tq560::cformat("0x%x", panelState.doWord));
}

void CORMUXDlg::UpdateDigitalInput() {
    panelState.diWord = device_.TQ560_DI(panelState.hDevice);
    setItemText(1050, tq560::cformat("0x%x", panelState.diWord));
    const auto word = static_cast<std::uint32_t>(panelState.diWord);
    for (int n = 0; n < kBits; ++n) {
        fillSolid(kFirstIndicator + n, (word >> n) & 1U ? kHighLevel : kLowLevel);
    }
}

void CORMUXDlg::digitalInputTick() {
    fillSolid(kHighLegend, kHighLevel);
    fillSolid(kLowLegend, kLowLevel);
    UpdateDigitalInput();
}
