/*
 * Keeps one QTimer per id, created on first start; an id counts as running while its timer is
 * active, not merely present in the map.
 */
#include "id_timers.h"

#include <algorithm>

namespace ui {

void IdTimers::start(int id, int periodMs) {
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // Connected only on creation: connecting at every start would multiply the calls per tick.
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTick_(id); });
    }
    // A period of 0 or less becomes 1 ms, which period() then reports.
    timer->start(std::max(periodMs, 1));
}

bool IdTimers::stop(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || !it->second->isActive()) return false;
    it->second->stop();
    return true;
}

bool IdTimers::isRunning(int id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

std::optional<int> IdTimers::period(int id) const {
    if (!isRunning(id)) return std::nullopt;
    return timers_.at(id)->interval();
}

std::vector<int> IdTimers::running() const {
    std::vector<int> ids;
    for (const auto& [id, timer] : timers_) {
        if (timer->isActive()) ids.push_back(id);
    }
    return ids;
}

}  // namespace ui
