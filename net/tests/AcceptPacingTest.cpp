/*
 * Tests the two rules of AcceptPacing apart from each other: how long to wait after a failed
 * accept, and how often a failure yields a log line. The time is handed in as `now`, so seconds of
 * failures pass without any sleeping.
 */
#include "AcceptPacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace net::detail {
namespace {

using namespace std::chrono_literals;
using Clock = AcceptPacing::Clock;

TEST(AcceptPacing, WaitsDoubleUpToTheLongestAndASuccessStartsOver) {
    AcceptPacing pacing;
    Clock::time_point now{};
    std::vector<Clock::duration> waits;
    // After 640 ms the next doubling would be 1280 ms, which is cut to 1 s and stays there.
    for (int i = 0; i < 10; ++i) {
        const auto step = pacing.Failed(now, "Too many open files");
        waits.push_back(step.wait);
        now += step.wait;
    }
    const std::vector<Clock::duration> expected = {10ms, 20ms, 40ms, 80ms, 160ms, 320ms, 640ms, 1s, 1s, 1s};
    EXPECT_EQ(waits, expected);
    pacing.Succeeded();
    EXPECT_EQ(pacing.Failed(now, "again").wait, Clock::duration(10ms));
}

TEST(AcceptPacing, FailuresAreLoggedAtMostOnceASecondWithTheCountBetween) {
    AcceptPacing pacing;
    Clock::time_point now{};
    std::vector<std::string> lines;
    // A failure every millisecond for three seconds, as a spinning loop would see them.
    for (int ms = 0; ms < 3000; ++ms) {
        pacing.Succeeded();  // keeps the wait short: only the log's own pacing counts here
        // Lines come at 0, 1000 and 2000 ms. The failures at 1 to 999 ms stay silent and are the
        // 999 that the second line reports.
        if (auto line = pacing.Failed(now + std::chrono::milliseconds(ms), "Too many open files").line) {
            lines.push_back(*line);
        }
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "accept failed: Too many open files; trying again in 10 ms");
    EXPECT_EQ(lines[1],
              "accept failed: Too many open files; trying again in 10 ms (999 more since the last such line)");
    EXPECT_EQ(lines[2], lines[1]);
}

}  // namespace
}  // namespace net::detail
