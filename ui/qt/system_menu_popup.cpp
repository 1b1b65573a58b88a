#include "qt_dialog.h"
#include "win_constants.h"

namespace ui {

std::unique_ptr<QMenu> createPopup(const SystemMenu& systemMenu, bool canMinimize,
                                   const std::function<void(unsigned)>& command) {
    auto menu = std::make_unique<QMenu>();
    auto add = [&](unsigned id, const std::string& text) {
        QAction* action = menu->addAction(QString::fromStdString(text));
        // Captures copies, as the caller's function object may be gone when an action is
        // triggered.
        QObject::connect(action, &QAction::triggered, menu.get(), [command, id] { command(id); });
    };
    const SystemCommandTexts& texts = systemCommandTexts();
    if (canMinimize) add(SC_MINIMIZE, texts.minimize);
    add(SC_CLOSE, texts.close);
    for (const SystemMenu::Item& item : systemMenu.items()) {
        if (item.separator) {
            menu->addSeparator();
        } else {
            add(item.id, item.text);
        }
    }
    return menu;
}

}  // namespace ui
