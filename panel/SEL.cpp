#include "SEL.h"

#include "panel_resources.h"
#include "panel_state.h"

CSEL::CSEL() : ui::Dialog(boardSelectionTemplate()) {}

std::span<const ui::CommandEntry<CSEL>> CSEL::GetMessageMap() {
    static constexpr ui::CommandEntry<CSEL> kMap[] = {
        ui::onSelChange(1080, &CSEL::OnSelchangeBoard),
    };
    return kMap;
}

bool CSEL::OnCommand(int id, int code) {
    return ui::routeCommand<CSEL>(GetMessageMap(), *this, id, code);
}

void CSEL::DoDataExchange() { ddxControl(1080, m_board); }

bool CSEL::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    comboSetCurSel(1080, 0);
    return true;
}

// The position read at this moment; the choice stays even if the dialog is
// cancelled afterwards.
void CSEL::OnSelchangeBoard() { panelState.boardType = comboGetCurSel(1080); }
