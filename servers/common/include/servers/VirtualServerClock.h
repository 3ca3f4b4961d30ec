#pragma once
// A clock that moves only when a test says so. Advance() runs every timer
// that falls due on the way, in due order, including timers those callbacks
// start, with Now() set to each timer's due time while it runs.

#include <map>
#include <utility>

#include "servers/ServerClock.h"

namespace servers {

class VirtualServerClock final : public ServerClock {
public:
    Duration Now() const override { return now_; }
    TimerId After(Duration delay, std::function<void()> onDue) override;
    void Cancel(TimerId timer) override;

    void Advance(Duration by);
    // Runs timers until none is left or `limit` of game time has passed.
    void RunUntilIdle(Duration limit);
    std::size_t PendingTimers() const { return timers_.size(); }

private:
    // Keyed by (due time, id) so that timers due at the same moment run in the order started.
    std::map<std::pair<Duration, TimerId>, std::function<void()>> timers_;
    std::map<TimerId, Duration> dueById_;
    Duration now_{0};
    TimerId nextId_ = 1;
};

}  // namespace servers
