// The board selection dialog (template 132): records in boardType whether a
// full TQ560 or a TQ560L is attached.
#pragma once

#include <span>

#include "command_map.h"
#include "dialog.h"

class CSEL : public ui::Dialog {
public:
    CSEL();

    static std::span<const ui::CommandEntry<CSEL>> GetMessageMap();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnSelchangeBoard();

private:
    ui::ComboBoxControl m_board;
};
