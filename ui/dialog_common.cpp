// What a dialog does the same on every back end: the template's checks at
// creation, the default initialisation and the routing of commands.
#include <set>

#include "application.h"
#include "dialog.h"

namespace ui {

int Dialog::OnCreate() {
    std::set<int> ids;
    for (const auto& control : template_.controls) {
        if (control.id != kNoId && !ids.insert(control.id).second) return -1;
    }
    return template_.cx > 0 && template_.cy > 0 ? 0 : -1;
}

bool Dialog::OnInitDialog() {
    for (const ControlTemplate& control : template_.controls) {
        if (control.kind != ControlKind::ComboBox) continue;
        for (std::string_view entry : control.initData) comboAddString(control.id, entry);
    }
    DoDataExchange();
    return true;
}

int Dialog::defaultButtonId() const {
    for (const auto& control : template_.controls) {
        if (control.kind == ControlKind::PushButton && (control.style & cs::kDefaultButton)) {
            return control.id;
        }
    }
    return IDOK;
}

void Dialog::sendCommand(int id, int code) {
    if (OnCommand(id, code)) return;
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
    } else if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
    } else if (Application* app = Application::current(); app && code == BN_CLICKED) {
        app->routeCommand(id);
    }
}

}  // namespace ui
