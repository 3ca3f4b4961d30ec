/*
 * Checks named delayed and repeating calls by running a Runtime on its virtual clock and counting
 * how often the actions fire. The fixture gives each test a new Runtime and one Ticker, whose
 * "Tick" repetition raises a counter; some tests register further calls on the same component.
 * Time moves only in Run, in frames of 1/60 s, so the expected counts are exact.
 */
#include "engine/CallScheduler.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"

namespace engine {
namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void StartTicking(double first, double period, TimeKind kind = TimeKind::Scaled) {
        CallRepeating(
            "Tick", first, period, [this] { ++ticks; }, kind);
    }
};

class Calls : public ::testing::Test {
protected:
    Runtime runtime;
    Ticker& ticker = runtime.CreateObject("ticker").AddComponent<Ticker>();
};

TEST_F(Calls, RepeatsFirstAfterItsDelayThenEveryPeriod) {
    ticker.StartTicking(0.5, 1.0);
    runtime.Run(0.45);
    EXPECT_EQ(ticker.ticks, 0);
    runtime.Run(0.05);
    EXPECT_EQ(ticker.ticks, 1);
    runtime.Run(3.0);  // 1.5, 2.5, 3.5 s
    EXPECT_EQ(ticker.ticks, 4);
    EXPECT_TRUE(ticker.IsCallPending("Tick"));
}

TEST_F(Calls, CancelledAndRestartedKeepsOneRepetition) {
    ticker.StartTicking(1.0, 1.0);
    runtime.Run(0.5);
    ticker.CancelCall("Tick");
    ticker.StartTicking(1.0, 1.0);
    runtime.Run(4.0);  // restarted at 0.5 s: ticks at 1.5, 2.5, 3.5, 4.5
    EXPECT_EQ(ticker.ticks, 4);
}

TEST_F(Calls, StartingAPendingNameAgainReplacesIt) {
    ticker.StartTicking(1.0, 1.0);
    runtime.Run(0.5);
    ticker.StartTicking(1.0, 1.0);  // forgotten cancel
    // The replacement counts its delay from 0.5 s and ticks at 1.5, 2.5, 3.5 and 4.5. Had the
    // first repetition survived, its ticks at 1, 2, 3 and 4 would make the count 8.
    runtime.Run(4.0);
    EXPECT_EQ(ticker.ticks, 4);
    EXPECT_EQ(runtime.GetCalls().Count(), 1u);
}

TEST_F(Calls, ADelayedCallRunsOnceAndCanBeCancelledBeforeIt) {
    int shown = 0;
    ticker.CallAfter("Show", 2.0, [&] { ++shown; });
    // Adds 100 so that a cancel without effect shows up as 101, not as a second plain run.
    ticker.CallAfter("Never", 1.0, [&] { shown += 100; });
    runtime.Run(0.5);
    ticker.CancelCall("Never");
    runtime.Run(5.0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ticker.IsCallPending("Show"));
}

TEST_F(Calls, RealTimeCallsIgnoreTheTimeScale) {
    int realFired = 0;
    int scaledFired = 0;
    runtime.GetTime().SetTimeScale(0.0);
    ticker.CallAfter(
        "Real", 1.0, [&] { ++realFired; }, TimeKind::Real);
    ticker.CallAfter("Scaled", 1.0, [&] { ++scaledFired; });
    runtime.Run(2.0);
    EXPECT_EQ(realFired, 1);
    EXPECT_EQ(scaledFired, 0);
}

TEST_F(Calls, APeriodShorterThanAFrameRunsOncePerFrame) {
    ticker.StartTicking(0.0, 0.005);
    runtime.Run(1.0);
    EXPECT_EQ(ticker.ticks, 60);  // not 200: a slow frame rate stretches the period
}

TEST_F(Calls, AnActionMayCancelItsOwnRepetition) {
    ticker.CallRepeating("Count", 0.1, 0.1, [this] {
        // Cancels from inside the running action, so the scheduler must cope with losing the entry
        // it is executing.
        if (++ticker.ticks == 3)
            ticker.CancelCall("Count");
    });
    runtime.Run(2.0);
    EXPECT_EQ(ticker.ticks, 3);
}

TEST_F(Calls, KeepRunningOnAnInactiveObjectAndDieWithTheComponent) {
    ticker.StartTicking(0.5, 0.5);
    ticker.Object().SetActive(false);
    runtime.Run(1.0);
    // Ticks at 0.5 and 1.0 s, both while the object is inactive.
    EXPECT_EQ(ticker.ticks, 2);

    ticker.Object().Destroy();
    runtime.Run(2.0);
    EXPECT_EQ(runtime.GetCalls().Count(), 0u);
}

}  // namespace
}  // namespace engine
