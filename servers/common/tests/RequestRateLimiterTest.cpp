#include "servers/RequestRateLimiter.h"

#include <gtest/gtest.h>

#include "servers/VirtualServerClock.h"

namespace servers {
namespace {

using std::chrono::milliseconds;

class RequestRateLimiterTest : public ::testing::Test {
protected:
    // How many of `count` requests sent at once are admitted.
    int Admitted(const std::string& connection, std::string_view kind, int count) {
        int admitted = 0;
        for (int i = 0; i < count; ++i) {
            admitted += limiter.Admit(connection, kind).admitted ? 1 : 0;
        }
        return admitted;
    }

    VirtualServerClock clock;
    RequestRateLimiter limiter{clock, {{"emoji", 3, 2}, {"move", 6, 4}}};
};

TEST_F(RequestRateLimiterTest, ABurstPassesThenTheRateRefillsIt) {
    const struct {
        milliseconds wait;
        int sent;
        int admitted;
    } steps[] = {
        {milliseconds(0), 2000, 3},   // the burst, then nothing
        {milliseconds(400), 10, 0},   // 0.8 of a request refilled
        {milliseconds(100), 10, 1},   // now a whole one
        {milliseconds(1500), 10, 3},  // refilled up to the burst, not beyond
        {milliseconds(60000), 10, 3},
    };
    for (const auto& step : steps) {
        clock.Advance(step.wait);
        EXPECT_EQ(Admitted("c1", "emoji", step.sent), step.admitted) << "after " << step.wait.count() << " ms";
    }
}

TEST_F(RequestRateLimiterTest, KindsAndConnectionsHaveBucketsOfTheirOwn) {
    EXPECT_EQ(Admitted("c1", "emoji", 100), 3);
    EXPECT_EQ(Admitted("c1", "move", 100), 6);
    EXPECT_EQ(Admitted("c2", "emoji", 100), 3);
    limiter.Forget("c1");
    EXPECT_EQ(Admitted("c1", "emoji", 100), 3);  // a new connection starts with a full bucket
    EXPECT_THROW(limiter.Admit("c1", "chess"), std::logic_error);
}

TEST_F(RequestRateLimiterTest, OnlyTheFirstRefusalOfABurstIsFlagged) {
    EXPECT_EQ(Admitted("c1", "emoji", 3), 3);
    int starts = 0;
    for (int i = 0; i < 500; ++i) {
        const auto verdict = limiter.Admit("c1", "emoji");
        EXPECT_FALSE(verdict.admitted);
        starts += verdict.burstStarts ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
    clock.Advance(milliseconds(500));
    EXPECT_TRUE(limiter.Admit("c1", "emoji").admitted);  // the burst is over
    const auto next = limiter.Admit("c1", "emoji");
    EXPECT_FALSE(next.admitted);
    EXPECT_TRUE(next.burstStarts);  // a new one starts
}

}  // namespace
}  // namespace servers
