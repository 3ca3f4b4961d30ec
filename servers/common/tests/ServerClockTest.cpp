/*
 * Tests two clocks with the same After and Cancel calls. The virtual one moves only when the test
 * advances it and so can be checked to the millisecond; the Asio one runs on an io_context and
 * divides game time by a scale.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <vector>

#include "servers/AsioServerClock.h"
#include "servers/VirtualServerClock.h"

namespace servers {
namespace {

using std::chrono::milliseconds;

// By 250 ms the two timers of 100 ms have run in the order they were started, then the one started
// by the first of them, due at 100 + 50 = 150 ms. The timer of 300 ms is the one still pending.
TEST(VirtualServerClock, RunsDueTimersInOrderWithNowAtTheirDueTime) {
    VirtualServerClock clock;
    std::vector<std::pair<int, milliseconds>> ran;
    clock.After(milliseconds(300), [&] { ran.emplace_back(3, clock.Now()); });
    clock.After(milliseconds(100), [&] {
        ran.emplace_back(1, clock.Now());
        // Started by a callback and still due inside the same Advance().
        clock.After(milliseconds(50), [&] { ran.emplace_back(2, clock.Now()); });
    });
    clock.After(milliseconds(100), [&] { ran.emplace_back(10, clock.Now()); });
    const auto cancelled = clock.After(milliseconds(200), [&] { ran.emplace_back(99, clock.Now()); });
    clock.Cancel(cancelled);
    // Cancelling twice, or cancelling kNoTimer, has no effect, so callers need not track whether a
    // timer is still live.
    clock.Cancel(cancelled);
    clock.Cancel(ServerClock::kNoTimer);

    clock.Advance(milliseconds(250));
    EXPECT_EQ(ran, (std::vector<std::pair<int, milliseconds>>{
                       {1, milliseconds(100)}, {10, milliseconds(100)}, {2, milliseconds(150)}}));
    EXPECT_EQ(clock.Now(), milliseconds(250));
    EXPECT_EQ(clock.PendingTimers(), 1u);

    clock.RunUntilIdle(milliseconds(1000));
    ASSERT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran.back(), std::make_pair(3, milliseconds(300)));
}

TEST(AsioServerClock, ScalesGameTimeIntoRealTime) {
    boost::asio::io_context io;
    AsioServerClock clock(io.get_executor(), 1000.0);  // 10 s of game time is 10 ms of real time
    bool ranLong = false;
    bool ranCancelled = false;
    const auto start = std::chrono::steady_clock::now();
    clock.After(milliseconds(10'000), [&] { ranLong = true; });
    const auto cancelled = clock.After(milliseconds(5'000), [&] { ranCancelled = true; });
    clock.Cancel(cancelled);
    // run_for returns as soon as no work is left, so the 5 s are only a ceiling. Ending within 2 s
    // shows that the scale was applied.
    io.run_for(std::chrono::seconds(5));
    const auto real = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(ranLong);
    EXPECT_FALSE(ranCancelled);
    EXPECT_LT(real, std::chrono::seconds(2));
    EXPECT_GE(clock.Now(), milliseconds(10'000));
}

// An exception that leaves a handler also leaves run_for, and the later timer would then not run.
// The clock has to catch it first.
TEST(AsioServerClock, AFailingTimerDoesNotStopTheOthers) {
    boost::asio::io_context io;
    AsioServerClock clock(io.get_executor(), 1000.0);
    bool laterRan = false;
    clock.After(milliseconds(1), [] { throw std::runtime_error("table fault"); });
    clock.After(milliseconds(2000), [&] { laterRan = true; });
    EXPECT_NO_THROW(io.run_for(std::chrono::seconds(5)));
    EXPECT_TRUE(laterRan);
}

}  // namespace
}  // namespace servers
