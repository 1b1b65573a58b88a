#include "system_menu.h"

#include "win_constants.h"

namespace ui {

void SystemMenu::appendSeparator() {
    items_.push_back({true, 0, {}});
    if (appendHook_) appendHook_(items_.back());
}

void SystemMenu::appendItem(unsigned id, std::string_view text) {
    items_.push_back({false, id, std::string(text)});
    if (appendHook_) appendHook_(items_.back());
}

std::unique_ptr<QMenu> SystemMenu::createPopup(bool canMinimize,
                                               const std::function<void(unsigned)>& command) const {
    auto menu = std::make_unique<QMenu>();
    auto add = [&](unsigned id, const QString& text) {
        QAction* action = menu->addAction(text);
        QObject::connect(action, &QAction::triggered, menu.get(), [command, id] { command(id); });
    };
    if (canMinimize) add(SC_MINIMIZE, QStringLiteral("最小化(&N)"));
    add(SC_CLOSE, QStringLiteral("关闭(&C)\tAlt+F4"));
    for (const Item& item : items_) {
        if (item.separator) {
            menu->addSeparator();
        } else {
            add(item.id, QString::fromStdString(item.text));
        }
    }
    return menu;
}

}  // namespace ui
