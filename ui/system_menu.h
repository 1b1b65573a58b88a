// The items a window appends to its system menu. On Windows they go into
// the window's real system menu; elsewhere the window manager owns that menu,
// so the dialog offers the platform's close and minimise commands and the
// appended items in a context menu of its own (right click on the window's
// background, or Alt+Space when the window manager leaves it through).
#pragma once

#include <QMenu>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class SystemMenu {
public:
    struct Item {
        bool separator;
        unsigned id;
        std::string text;
    };

    void appendSeparator();
    void appendItem(unsigned id, std::string_view text);
    const std::vector<Item>& items() const { return items_; }
    // Where the platform has a real system menu, appended items go there too.
    void setAppendHook(std::function<void(const Item&)> hook) { appendHook_ = std::move(hook); }

    // The menu as shown to the user: the platform's own commands first, then
    // what was appended. Choosing an item calls `command` with its id.
    std::unique_ptr<QMenu> createPopup(bool canMinimize,
                                       const std::function<void(unsigned)>& command) const;

private:
    std::vector<Item> items_;
    std::function<void(const Item&)> appendHook_;
};

}  // namespace ui
