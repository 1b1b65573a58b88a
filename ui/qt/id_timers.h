// Window timers by id: starting an id that runs restarts it with the new
// period; every tick goes to one callback on the user-interface thread.
// Owning the timers here means they all stop when the window goes. A stopped
// timer object is kept for reuse: a tick may stop its own timer, and the
// object must outlive that tick.
#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class IdTimers {
public:
    explicit IdTimers(std::function<void(int id)> onTick) : onTick_(std::move(onTick)) {}

    void start(int id, int periodMs);
    // False when the id was not running.
    bool stop(int id);
    void stopAll() {
        for (auto& entry : timers_) entry.second->stop();
    }

    bool isRunning(int id) const;
    std::optional<int> period(int id) const;
    std::vector<int> running() const;

private:
    std::function<void(int)> onTick_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace ui
