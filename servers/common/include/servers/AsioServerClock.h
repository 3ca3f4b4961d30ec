#pragma once
// Real timers on an executor (a server's strand, so that timers and request
// handlers never run at once), scaled: game time passes `timeScale` times
// faster than real time.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <memory>
#include <unordered_map>

#include "servers/ServerClock.h"

namespace servers {

class AsioServerClock final : public ServerClock {
public:
    AsioServerClock(boost::asio::any_io_executor executor, double timeScale);
    ~AsioServerClock() override;

    Duration Now() const override;
    TimerId After(Duration delay, std::function<void()> onDue) override;
    void Cancel(TimerId timer) override;

    // Cancels every pending timer (their callbacks never run).
    void CancelAll();

private:
    boost::asio::any_io_executor executor_;
    double timeScale_;
    std::chrono::steady_clock::time_point start_;
    TimerId nextId_ = 1;
    std::unordered_map<TimerId, std::unique_ptr<boost::asio::steady_timer>> timers_;
};

}  // namespace servers
