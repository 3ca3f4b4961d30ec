/*
 * Exercises the clocks a Runtime keeps: scaled game time, unscaled time, real time and the fixed
 * step. The tests run on a virtual clock that each Step moves on by 1/60 s, so results are exact
 * and need no waiting.
 */
#include "engine/Time.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/VirtualClock.h"

namespace engine {
namespace {

TEST(Time, ScaledTimeFollowsTheTimeScaleWhileUnscaledAndRealDoNot) {
    Runtime runtime;
    Time& time = runtime.GetTime();
    runtime.Run(1.0);
    time.SetTimeScale(0.5);
    runtime.Run(1.0);
    time.SetTimeScale(0.0);
    runtime.Run(1.0);

    // The three seconds count 1.0, 0.5 and 0.0 in scaled time, which gives 1.5, while 3 * 60
    // frames give 180.
    EXPECT_NEAR(time.Now(), 1.5, 1e-9);
    EXPECT_NEAR(time.UnscaledNow(), 3.0, 1e-9);
    EXPECT_NEAR(time.RealNow(), 3.0, 1e-9);
    EXPECT_EQ(time.FrameCount(), 180);
    EXPECT_DOUBLE_EQ(time.Delta(), 0.0);
    EXPECT_NEAR(time.UnscaledDelta(), 1.0 / 60.0, 1e-12);
}

TEST(Time, ALongStallCountsAsOneCappedFrameInGameTimeButFullyInRealTime) {
    Runtime runtime;
    runtime.Step();
    runtime.GetVirtualClock()->Advance(30.0);  // the app sat in the background
    runtime.Step();
    const Time& time = runtime.GetTime();
    EXPECT_NEAR(time.Delta(), Time::kMaxFrameDelta, 1e-12);
    EXPECT_NEAR(time.UnscaledDelta(), Time::kMaxFrameDelta, 1e-12);
    // The 30 s of the stall plus the two ordinary steps; the cap does not touch real time.
    EXPECT_NEAR(time.RealNow(), 30.0 + 2.0 / 60.0, 1e-9);
}

TEST(Time, RejectsANegativeScaleAndANonPositiveFixedStep) {
    Time time;
    // Both calls are ignored and the earlier values stay. Zero, unlike a negative value, is a
    // valid time scale.
    time.SetTimeScale(-1.0);
    time.SetFixedStep(0.0);
    EXPECT_DOUBLE_EQ(time.TimeScale(), 1.0);
    EXPECT_DOUBLE_EQ(time.FixedStep(), Time::kDefaultFixedStep);
}

class FixedCounter : public Component {
public:
    int fixedUpdates = 0;

protected:
    void OnFixedUpdate() override { ++fixedUpdates; }
};

TEST(Time, FixedUpdatesRunOncePerFixedStepOfScaledTime) {
    Runtime runtime;
    FixedCounter& counter = runtime.CreateObject("body").AddComponent<FixedCounter>();
    int physicsSteps = 0;
    runtime.SetPhysicsHook([&](double step) {
        EXPECT_DOUBLE_EQ(step, 0.02);
        ++physicsSteps;
    });
    runtime.Run(1.0);
    // 1.0 / 0.02 = 50 steps spread over 60 frames, so some frames run none.
    EXPECT_EQ(counter.fixedUpdates, 50);
    EXPECT_EQ(physicsSteps, 50);

    runtime.GetTime().SetTimeScale(0.0);  // paused physics
    runtime.Run(1.0);
    EXPECT_EQ(counter.fixedUpdates, 50);
}

}  // namespace
}  // namespace engine
