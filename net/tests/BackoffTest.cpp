/*
 * Tests Backoff with a fixed number in place of the random source, so that each wait can be stated
 * exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/Backoff.h"

namespace net {
namespace {

using std::chrono::milliseconds;

// With a jitter factor of 0 the random 0.9 must have no effect.
TEST(Backoff, DoublesUpToTheMaximumWithoutJitter) {
    Backoff backoff(milliseconds(1000), milliseconds(5000), 0.0, [] { return 0.9; });
    std::vector<long long> waits;
    for (int i = 0; i < 6; ++i) {
        waits.push_back(backoff.Next().count());
    }
    EXPECT_EQ(waits, (std::vector<long long>{1000, 2000, 4000, 5000, 5000, 5000}));
    EXPECT_EQ(backoff.Attempts(), 6);
    backoff.Reset();
    EXPECT_EQ(backoff.Next().count(), 1000);
}

TEST(Backoff, JitterSpreadsEachStepByTheFactorAndStaysUnderTheMaximum) {
    struct Case {
        double random;
        std::vector<long long> waits;
    };
    // Factor 0.5: a step of `base` lands in base * [0.5, 1.5], capped at 5000.
    const std::vector<Case> cases = {
        {0.0, {500, 1000, 2000, 2500}},
        {0.5, {1000, 2000, 4000, 5000}},
        {0.999, {1499, 2998, 5000, 5000}},
    };
    // Random 0.999 scales by 1.499, so 4000 becomes 5996 and is cut to 5000. With random 0 the
    // fourth wait is 2500, half of 5000 and not of 8000: the step is capped before the jitter as
    // well as after it.
    for (const auto& c : cases) {
        Backoff backoff(milliseconds(1000), milliseconds(5000), 0.5, [&] { return c.random; });
        std::vector<long long> waits;
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            waits.push_back(backoff.Next().count());
        }
        EXPECT_EQ(waits, c.waits) << "random " << c.random;
    }
}

// Unbounded doubling would overflow long before 5000 attempts.
TEST(Backoff, SurvivesVeryManyAttempts) {
    Backoff backoff(milliseconds(1000), milliseconds(5000), 0.5, [] { return 0.75; });
    for (int i = 0; i < 5000; ++i) {
        const auto wait = backoff.Next();
        ASSERT_GE(wait.count(), 0);
        ASSERT_LE(wait.count(), 5000);
    }
}

}  // namespace
}  // namespace net
