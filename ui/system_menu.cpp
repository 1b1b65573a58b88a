/*
 * Stores appended system menu items in order, handing each to the hook if one is set, and holds
 * the one shared set of command texts.
 */
#include "system_menu.h"

namespace ui {
namespace {

SystemCommandTexts& commandTexts() {
    static SystemCommandTexts texts;
    return texts;
}

}  // namespace

void SystemMenu::appendSeparator() {
    items_.push_back({true, 0, {}});
    // Items appended before the hook was set are not sent to it later.
    if (appendHook_) appendHook_(items_.back());
}

void SystemMenu::appendItem(unsigned id, std::string_view text) {
    items_.push_back({false, id, std::string(text)});
    if (appendHook_) appendHook_(items_.back());
}

void setSystemCommandTexts(SystemCommandTexts texts) { commandTexts() = std::move(texts); }

const SystemCommandTexts& systemCommandTexts() { return commandTexts(); }

}  // namespace ui
