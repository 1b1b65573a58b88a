// The items a window appends to its system menu. On Windows they go into
// the window's real system menu; elsewhere the window manager owns that menu,
// so the dialog offers the platform's close and minimise commands and the
// appended items in a menu of its own.
#pragma once

#include <functional>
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

private:
    std::vector<Item> items_;
    std::function<void(const Item&)> appendHook_;
};

// The texts of the platform's own commands where the program has to show
// them itself, in the program's language. Windows brings its own.
struct SystemCommandTexts {
    std::string minimize = "Minimize";
    std::string close = "Close\tAlt+F4";
};

void setSystemCommandTexts(SystemCommandTexts texts);
const SystemCommandTexts& systemCommandTexts();

}  // namespace ui
