// A window's table of control notifications: which handler a notification
// code from a control id reaches. Handlers take nothing, or the fixed
// argument their row gives (a bit number, a range), so one handler can serve
// a row of like controls.
#pragma once

#include <span>

#include "win_constants.h"

namespace ui {

template <class T>
struct CommandEntry {
    int code;
    int id;
    void (T::*handler)() = nullptr;
    void (T::*handlerWithArg)(int) = nullptr;
    int arg = 0;
};

template <class T>
constexpr CommandEntry<T> onClicked(int id, void (T::*handler)()) {
    return {BN_CLICKED, id, handler, nullptr, 0};
}
template <class T>
constexpr CommandEntry<T> onClicked(int id, void (T::*handler)(int), int arg) {
    return {BN_CLICKED, id, nullptr, handler, arg};
}
template <class T>
constexpr CommandEntry<T> onSelChange(int id, void (T::*handler)()) {
    return {CBN_SELCHANGE, id, handler, nullptr, 0};
}

// Runs the first row for (id, code); false when the table has none.
template <class T>
bool routeCommand(std::span<const CommandEntry<T>> table, T& target, int id, int code) {
    for (const auto& entry : table) {
        if (entry.id != id || entry.code != code) continue;
        if (entry.handler) {
            (target.*entry.handler)();
        } else if (entry.handlerWithArg) {
            (target.*entry.handlerWithArg)(entry.arg);
        }
        return true;
    }
    return false;
}

}  // namespace ui
