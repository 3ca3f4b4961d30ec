#include "servers/AsioServerClock.h"

#include <exception>
#include <string>

#include "servers/ServerLog.h"

namespace servers {

AsioServerClock::AsioServerClock(boost::asio::any_io_executor executor, double timeScale)
    : executor_(std::move(executor)), timeScale_(timeScale), start_(std::chrono::steady_clock::now()) {}

AsioServerClock::~AsioServerClock() { CancelAll(); }

ServerClock::Duration AsioServerClock::Now() const {
    const std::chrono::duration<double, std::milli> real = std::chrono::steady_clock::now() - start_;
    return Duration(static_cast<Duration::rep>(real.count() * timeScale_));
}

ServerClock::TimerId AsioServerClock::After(Duration delay, std::function<void()> onDue) {
    const TimerId id = nextId_++;
    auto timer = std::make_unique<boost::asio::steady_timer>(executor_);
    const std::chrono::duration<double, std::milli> real(static_cast<double>(delay.count()) / timeScale_);
    timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(real));
    // The map owns the timer; the handler looks its id up again so that a
    // cancelled (erased) timer can never run its callback.
    timer->async_wait([this, id, onDue = std::move(onDue)](const boost::system::error_code& error) {
        if (error) {
            return;
        }
        if (timers_.erase(id) == 0) {
            return;
        }
        // One table's failure must not end the thread that runs every other table.
        try {
            onDue();
        } catch (const std::exception& failure) {
            ServerLog::Write("server clock", std::string("a timer failed: ") + failure.what());
        }
    });
    timers_.emplace(id, std::move(timer));
    return id;
}

void AsioServerClock::Cancel(TimerId timer) {
    const auto found = timers_.find(timer);
    if (found == timers_.end()) {
        return;
    }
    found->second->cancel();
    // Asio still holds the wait handler, which refers to the timer object only
    // through its error code; the object itself may go now.
    timers_.erase(found);
}

void AsioServerClock::CancelAll() {
    for (auto& [id, timer] : timers_) {
        timer->cancel();
    }
    timers_.clear();
}

}  // namespace servers
