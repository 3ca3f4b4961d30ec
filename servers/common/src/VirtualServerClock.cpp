/*
 * A clock that moves only when told to, running due timers inside the caller's call. Timers are
 * ordered by due time, then by id, so those due together run in the order they were set.
 */
#include "servers/VirtualServerClock.h"

namespace servers {

ServerClock::TimerId VirtualServerClock::After(Duration delay, std::function<void()> onDue) {
    const TimerId id = nextId_++;
    const Duration due = now_ + (delay < Duration(0) ? Duration(0) : delay);
    timers_.emplace(std::make_pair(due, id), std::move(onDue));
    dueById_.emplace(id, due);
    return id;
}

void VirtualServerClock::Cancel(TimerId timer) {
    const auto found = dueById_.find(timer);
    if (found == dueById_.end()) {
        return;
    }
    timers_.erase(std::make_pair(found->second, timer));
    dueById_.erase(found);
}

void VirtualServerClock::Advance(Duration by) {
    const Duration target = now_ + by;
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        // The timer leaves both maps before its callback runs, so the callback may set or cancel
        // timers. Time stands at its due moment, so a new timer that falls due by the target still
        // runs in this call.
        auto next = timers_.extract(timers_.begin());
        dueById_.erase(next.key().second);
        now_ = next.key().first;
        next.mapped()();
    }
    now_ = target;
}

// Time stops at the last timer that ran: with timers at 3 and 12 and a limit of 10 from 0, it ends
// at 3.
void VirtualServerClock::RunUntilIdle(Duration limit) {
    const Duration end = now_ + limit;
    while (!timers_.empty() && timers_.begin()->first.first <= end) {
        Advance(timers_.begin()->first.first - now_);
    }
}

}  // namespace servers
