#include "step_clock.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace ui {
namespace {

// The thread's timers by their ids: a thread timer's tick is dispatched by
// whichever message loop runs, a modal box's too.
std::map<UINT_PTR, std::function<void()>>& pending() {
    static std::map<UINT_PTR, std::function<void()>> work;
    return work;
}

void CALLBACK fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const auto it = pending().find(id);
    if (it == pending().end()) return;
    std::function<void()> work = std::move(it->second);
    pending().erase(it);
    work();
}

}  // namespace

void callLater(int delayMs, std::function<void()> work) {
    const UINT_PTR id =
        SetTimer(nullptr, 0,
                 static_cast<UINT>(std::max(delayMs, static_cast<int>(USER_TIMER_MINIMUM))), fire);
    if (id) pending()[id] = std::move(work);
}

}  // namespace ui
