/*
 * Exercises tweens from creation to completion, kill or the loss of their target. A test starts
 * tweens on an object or widget, lets the Runtime step through simulated frames of 1/60 s, and
 * checks the driven value, the completion callback and the number of live tweens. Durations are
 * picked as whole numbers of frames, so end values can often be compared exactly. Several tests
 * fix the order within a frame: starts and updates come first, then tweens, then drawing.
 */
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include "TestWidget.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

using test::TestWidget;

class TweenRun : public ::testing::Test {
protected:
    // Must stay the first member, since the two references below are initialised from it and
    // members are built in the order of declaration.
    Runtime runtime;
    Tweens& tweens = runtime.GetTweens();
    SceneObject& panel = runtime.CreateObject("panel");
};

TEST_F(TweenRun, ReachesItsEndValueAndCompletesAfterItsDuration) {
    panel.transform.localScale = {0, 0, 0};
    int completed = 0;
    tweens.Scale(panel, {1, 1, 1}, 0.25).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // 0.125 s is 7.5 frames, and taking off half a frame leaves 7. The whole tween lasts 15
    // frames, hence 7/15 with linear easing.
    runtime.Run(0.125 - 1.0 / 120.0);  // just short of the middle: 7 frames
    EXPECT_NEAR(panel.transform.localScale.x, 7.0f / 15.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    runtime.Run(0.25);
    EXPECT_EQ(panel.transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    // A completed tween is removed from the list and not merely stopped.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenRun, ADelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    int completed = 0;
    tweens.MoveLocalX(panel, 100.0f, 0.5).SetDelay(1.0).OnComplete([&] { ++completed; });
    runtime.Run(0.5);
    // The tween reads its start value after the delay, so it runs from 50 to 100. Had it read the
    // value on creation, it would pull the panel back towards 0.
    panel.transform.localPosition.x = 50.0f;  // moved by someone else during the delay
    runtime.Run(0.5);
    EXPECT_FLOAT_EQ(panel.transform.localPosition.x, 50.0f);
    runtime.Run(0.25);
    EXPECT_GT(panel.transform.localPosition.x, 50.0f);
    EXPECT_LT(panel.transform.localPosition.x, 100.0f);
    runtime.Run(0.25);
    EXPECT_FLOAT_EQ(panel.transform.localPosition.x, 100.0f);
    EXPECT_EQ(completed, 1);
}

struct LoopCase {
    LoopMode mode;
    int loops;
    double delay;
    // Restart ends at the target for any number of loops. Yoyo ends at the target after an odd
    // number and back at the start after an even one.
    float endValue;
};

class TweenLoops : public TweenRun, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, CompleteOnceAfterTheDelayAndAllLoopsAtTheRightEnd) {
    const LoopCase c = GetParam();
    // Lies outside the range from 0 to 10, so a setter that was never called cannot pass for a
    // valid result.
    float last = -1.0f;
    int completed = 0;
    tweens.Value(panel, 0.0f, 10.0f, 0.5, [&](float v) { last = v; })
        .SetLoops(c.loops, c.mode)
        .SetDelay(c.delay)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; });
    // Stops 0.1 s short of the end; the next run goes 0.1 s past it. The delay counts once and not
    // per loop: two loops after a delay of 1.0 s end at 2.0 s.
    runtime.Run(c.delay + 0.5 * c.loops - 0.1);
    EXPECT_EQ(completed, 0);
    runtime.Run(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(last, c.endValue);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenLoops,
                         ::testing::Values(LoopCase{LoopMode::Restart, 3, 0.0, 10.0f},
                                           LoopCase{LoopMode::Restart, 2, 1.0, 10.0f},
                                           LoopCase{LoopMode::Yoyo, 2, 0.5, 0.0f},
                                           LoopCase{LoopMode::Yoyo, 3, 0.0, 10.0f}));

TEST_F(TweenRun, YoyoComesBackThroughTheMiddle) {
    float last = -1.0f;
    tweens.Value(panel, 0.0f, 10.0f, 0.5, [&](float v) { last = v; }).SetLoops(2, LoopMode::Yoyo).SetEase(Ease::Linear);
    // The first 0.5 s go up to 10, and the remaining 0.25 s are half of the way back, which gives
    // 5.
    runtime.Run(0.75);
    EXPECT_NEAR(last, 5.0f, 1e-3f);
}

TEST_F(TweenRun, EndlessLoopsNeverCompleteAndATinyLoopDoesNotStallAFrame) {
    bool completed = false;
    float last = -1.0f;
    // The empty braces pass no setter, which a tween has to accept.
    tweens.Value(panel, 0.0f, 1.0f, 0.1, {}).SetLoops(TweenHandle::kInfiniteLoops).OnComplete([&] {
        completed = true;
    });
    // One frame spans over 16 million of these loops, so walking through them one at a time would
    // stall it. The value must still lie between 0 and 1 afterwards.
    tweens.Value(panel, 0.0f, 1.0f, 1e-9, [&](float v) { last = v; })
        .SetLoops(TweenHandle::kInfiniteLoops, LoopMode::Yoyo);
    runtime.Run(5.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 2u);
    EXPECT_GE(last, 0.0f);
    EXPECT_LE(last, 1.0f);
}

TEST_F(TweenRun, UnscaledTweensRunWhileGameTimeIsFrozen) {
    runtime.GetTime().SetTimeScale(0.0);
    tweens.MoveLocalY(panel, 10.0f, 0.5).SetUnscaled();
    SceneObject& frozen = runtime.CreateObject("frozen");
    tweens.MoveLocalY(frozen, 10.0f, 0.5);
    runtime.Run(1.0);
    EXPECT_FLOAT_EQ(panel.transform.localPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(frozen.transform.localPosition.y, 0.0f);
}

TEST_F(TweenRun, KillByTargetStopsOnlyThatObjectsTweens) {
    SceneObject& other = runtime.CreateObject("other");
    bool completed = false;
    tweens.MoveLocalX(panel, 10.0f, 1.0).OnComplete([&] { completed = true; });
    tweens.Scale(panel, {2, 2, 2}, 1.0);
    tweens.MoveLocalX(other, 10.0f, 1.0);
    runtime.Run(0.5);
    const float xAtKill = panel.transform.localPosition.x;
    // Ends both tweens of the panel where they are, without running the completion; the tween on
    // other goes on to its target.
    tweens.KillTweensOf(panel);
    runtime.Run(1.0);
    EXPECT_FLOAT_EQ(panel.transform.localPosition.x, xAtKill);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other.transform.localPosition.x, 10.0f);
}

TEST_F(TweenRun, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    bool completed = false;
    TweenHandle h = tweens.MoveLocalX(panel, 10.0f, 1.0).OnComplete([&] { completed = true; });
    runtime.Run(0.25);
    // The end value and the completion arrive inside this call, as the checks follow without
    // another frame.
    h.Kill(true);
    EXPECT_FLOAT_EQ(panel.transform.localPosition.x, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.IsActive());
    h.SetDelay(1.0).Kill();  // a stale handle is harmless
}

TEST_F(TweenRun, DieWithTheirObjectWithoutCompleting) {
    SceneObject& token = panel.CreateChild("token");
    bool completed = false;
    tweens.Jump(token, {0, 30}, 10.0f, 2, 1.0).OnComplete([&] { completed = true; });
    runtime.Run(0.5);
    // The tween's target is the child, so it has to end when an ancestor of its object is
    // destroyed, too.
    panel.Destroy();
    runtime.Run(1.0);  // would write into freed memory if the tween survived
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenRun, FadeColourAndFillDriveAWidgetAndDieWithIt) {
    TestWidget& ring = panel.AddComponent<TestWidget>();
    tweens.Fade(ring, 0.0f, 0.5);
    tweens.Fill(ring, 0.0f, 1.0).SetEase(Ease::Linear);
    runtime.Run(0.5);
    EXPECT_FLOAT_EQ(ring.color.a, 0.0f);
    EXPECT_FLOAT_EQ(ring.color.r, 1.0f);  // a fade leaves the colour alone
    EXPECT_NEAR(ring.fill, 0.5f, 1e-4f);

    tweens.Recolor(ring, Color{1, 0, 0, 1}, 0.25);
    runtime.Run(0.25);
    // Recolor drives all four channels, so the alpha that the fade took to 0 is back at 1.
    EXPECT_EQ(ring.color, (Color{1, 0, 0, 1}));

    // The fill has run for 0.75 of its 1.0 s, so a tween is still live on the widget when it goes.
    // ring must not be used from here on.
    panel.RemoveComponent(ring);
    runtime.Run(1.0);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenRun, JumpArcsAboveThePathAndLandsOnTheTarget) {
    float highest = 0.0f;
    tweens.Jump(panel, {100, 0}, 20.0f, 1, 1.0).SetEase(Ease::Linear);
    // Sixty frames cover the whole second, and the height is sampled after each because the top of
    // the arc, half-way along, lasts just a moment.
    for (int i = 0; i < 60; ++i) {
        runtime.Step();
        highest = std::max(highest, panel.transform.localPosition.y);
    }
    EXPECT_NEAR(highest, 20.0f, 0.1f);
    EXPECT_EQ(panel.transform.AnchoredPosition(), (Vec2{100, 0}));
}

TEST_F(TweenRun, ShakeMovesAroundAndEndsWhereItStarted) {
    panel.transform.localPosition = {5, 5, 0};
    bool moved = false;
    tweens.ShakePosition(panel, 0.5, 3.0f);
    for (int i = 0; i < 30; ++i) {
        runtime.Step();
        // Stays true once a frame has shown an offset; single frames may happen to fall on the
        // starting point.
        moved = moved || !(panel.transform.localPosition == Vec3{5, 5, 0});
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(panel.transform.localPosition, (Vec3{5, 5, 0}));
}

TEST_F(TweenRun, ATweenMadeDuringAnUpdateLastsItsFullDuration) {
    class Opener : public Component {
    protected:
        void OnStart() override {
            GetRuntime().GetTweens().Scale(Object(), {1, 1, 1}, 0.25).OnComplete([this] {
                done = GetRuntime().GetTime().FrameCount();
            });
        }

    public:
        long long done = 0;
    };
    panel.transform.localScale = {0, 0, 0};
    Opener& opener = panel.AddComponent<Opener>();
    runtime.Run(1.0);
    // The frame in which a tween is created does not count towards its duration. If it did, the
    // tween would finish one frame early, in frame 15.
    EXPECT_EQ(opener.done, 1 + 15);  // started in frame 1, 15 frames of 1/60 s later
}

TEST_F(TweenRun, AZeroDurationTweenMadeDuringAnUpdateLandsBeforeThatFrameIsDrawn) {
    class Snapper : public Component {
    protected:
        void OnUpdate() override {
            // Limits the tween to the second frame, which is the last one drawn, so a landing one
            // frame late would show as a scale of 0.
            if (GetRuntime().GetTime().FrameCount() == 2)
                GetRuntime().GetTweens().Scale(Object(), {1, 1, 1}, 0.0);
        }
    };
    panel.transform.localScale = {0, 0, 0};
    panel.AddComponent<Snapper>();
    Vec3 drawn;
    runtime.SetDrawHook([&] { drawn = panel.transform.localScale; });
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(drawn, (Vec3{1, 1, 1}));
}

TEST_F(TweenRun, ACompletionMayStartTheNextTween) {
    // The completion adds a tween while the runtime is still working through the current ones, so
    // the list has to cope with growing at that point.
    tweens.Scale(panel, {0, 0, 0}, 0.25).OnComplete([&] { tweens.Scale(panel, {1, 1, 1}, 0.25); });
    runtime.Run(0.25);
    // The new tween has not moved yet in the frame that created it, so the scale is still exactly
    // 0. The 18 frames that follow are enough for its 15.
    EXPECT_EQ(panel.transform.localScale, (Vec3{0, 0, 0}));
    runtime.Run(0.3);
    EXPECT_EQ(panel.transform.localScale, (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace engine
