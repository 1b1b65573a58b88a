// What a dialog does the same on every back end: the template's checks at
// creation, the default initialisation and the routing of commands.
#include <algorithm>
#include <set>

#include "application.h"
#include "dialog.h"
#include "steps.h"

namespace ui {

namespace {

std::vector<Dialog*>& liveDialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

}  // namespace

const std::vector<Dialog*>& Dialog::live() { return liveDialogs(); }

void Dialog::enlist() { liveDialogs().push_back(this); }

void Dialog::delist() {
    auto& dialogs = liveDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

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

namespace {

// The system commands a user gives: the close box, minimise and restore,
// and the program's own items (the about box); not moving, sizing or the
// menu's own opening.
bool isUsersSystemCommand(unsigned id) {
    const unsigned command = id & kSysCommandMask;
    return command < 0xF000 || command == SC_CLOSE || command == SC_MINIMIZE ||
           command == SC_RESTORE;
}

}  // namespace

void Dialog::tick(int timerId) {
    steps::note({"timer", template_.id, timerId, 0, 0, {}});
    OnTimer(timerId);
}

void Dialog::clockTick(int timerId) {
    // Once the run is ended nothing more is done: a tick already due as the
    // Qt loop winds down would read the board after the user closed the
    // window, which Windows' dialog loop never delivers.
    if (!steps::timersHeld() && !ended_) tick(timerId);
}

void Dialog::sendSysCommand(unsigned id, long lParam) {
    if (isUsersSystemCommand(id)) {
        std::string text;
        if (systemMenu_) {
            for (const auto& entry : systemMenu_->items()) {
                if (entry.id == (id & kSysCommandMask)) text = entry.text;
            }
        }
        steps::note({"menu", template_.id, static_cast<int>(id & kSysCommandMask), 0, 0, text});
    }
    OnSysCommand(id, lParam);
}

void Dialog::sendHScroll(int scrollBarId, int code, int thumbPosition) {
    steps::note({"scroll", template_.id, scrollBarId, code, thumbPosition, {}});
    OnHScroll(code, thumbPosition, scrollBarId);
}

void Dialog::sendCommand(int id, int code) {
    if (code == BN_CLICKED) {
        steps::note({"click", template_.id, id, isButtonChecked(id), 0, itemText(id)});
    } else if (code == CBN_SELCHANGE) {
        const int pos = comboGetCurSel(id);
        steps::note({"select", template_.id, id, pos, 0, comboEntry(id, pos)});
    }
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
