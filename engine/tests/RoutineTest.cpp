/*
 * Checks the coroutine routines of a component: when they resume, and what ends them. Walker
 * offers one routine for each kind of wait or ending and counts its progress in steps; the tests
 * start them through StartRoutine and advance the virtual clock. StartRoutine runs the body up to
 * its first wait, so most expected counts include one step made before any frame.
 * GetRoutines().Count() shows whether finished or stopped routines were really dropped.
 */
#include "engine/Routine.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Runtime.h"

namespace engine {
namespace {

// Counts the steps of its routines; a heap buffer shows ASan any use after the frame is gone.
class Walker : public Component {
public:
    int steps = 0;
    bool ready = false;

    Routine WalkScaled(double wait) {
        auto trail = std::make_unique<int>(0);
        for (;;) {
            ++steps;
            ++*trail;
            co_await WaitSeconds{wait};
        }
    }
    Routine WalkReal(double wait) {
        for (;;) {
            ++steps;
            co_await WaitRealSeconds{wait};
        }
    }
    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine WhenReady() {
        // The condition reads the component through this, so the routine must not be polled once
        // the component is gone.
        co_await WaitUntil{[this] { return ready; }};
        ++steps;
    }
    Routine Faulty() {
        ++steps;
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    }
    Routine Hop(double wait) {
        co_await WaitSeconds{wait};
        ++steps;
    }
    // Adds 14 in total: one for each of the three half-second hops, one for the zero hop, and 10
    // at the end.
    Routine WalkThree() {
        for (int i = 0; i < 3; ++i)
            co_await Hop(0.5);
        co_await Hop(0.0);  // an inner routine that ends at once
        steps += 10;
    }
    Routine HideSelfThenContinue() {
        Object().SetActive(false);
        ++steps;  // the current step still finishes
        co_await NextFrame{};
        ++steps;  // never reached
    }
};

class Routines : public ::testing::Test {
protected:
    Runtime runtime;
    Walker& walker = runtime.CreateObject("walker").AddComponent<Walker>();
};

TEST_F(Routines, RunsToTheFirstWaitAtOnceThenStepsWhenTheScaledWaitIsOver) {
    walker.StartRoutine(walker.WalkScaled(0.5));
    EXPECT_EQ(walker.steps, 1);
    runtime.Run(0.45);
    EXPECT_EQ(walker.steps, 1);
    // 27 frames and then 3 make 30 frames of 1/60 s, exactly the wait of 0.5 s.
    runtime.Run(0.05);
    EXPECT_EQ(walker.steps, 2);
    runtime.GetTime().SetTimeScale(0.5);
    runtime.Run(1.0);  // 0.5 s of game time
    EXPECT_EQ(walker.steps, 3);
}

TEST_F(Routines, RealWaitsIgnoreTheTimeScale) {
    runtime.GetTime().SetTimeScale(0.0);
    walker.StartRoutine(walker.WalkReal(0.5));
    runtime.Run(1.0);
    // One step at the start, then one each at 0.5 and 1.0 s of real time, although game time
    // stands still.
    EXPECT_EQ(walker.steps, 3);
}

TEST_F(Routines, NextFrameAndConditionWaits) {
    walker.StartRoutine(walker.EveryFrame());
    runtime.Run(10.0 / 60.0);
    // One step at the start plus one in each of the 10 frames.
    EXPECT_EQ(walker.steps, 11);

    Walker& other = runtime.CreateObject("other").AddComponent<Walker>();
    other.StartRoutine(other.WhenReady());
    runtime.Run(1.0);
    EXPECT_EQ(other.steps, 0);
    other.ready = true;
    runtime.Step();
    EXPECT_EQ(other.steps, 1);
    // The one left is the EveryFrame routine of walker.
    EXPECT_EQ(runtime.GetRoutines().Count(), 1u);  // WhenReady ended
}

TEST_F(Routines, StopByHandle) {
    RoutineHandle handle = walker.StartRoutine(walker.WalkScaled(0.1));
    ASSERT_TRUE(walker.IsRoutineRunning(handle));
    runtime.Run(0.25);
    // StopRoutine clears the handle it is given, so a copy is needed to ask about the stopped
    // routine afterwards.
    const RoutineHandle copy = handle;
    walker.StopRoutine(handle);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(walker.IsRoutineRunning(copy));
    const int stepsAtStop = walker.steps;
    runtime.Run(1.0);
    EXPECT_EQ(walker.steps, stepsAtStop);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedAndStayStoppedAfterReactivation) {
    walker.StartRoutine(walker.WalkScaled(0.1));
    runtime.Run(0.25);
    const int stepsAtStop = walker.steps;
    walker.Object().SetActive(false);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
    walker.Object().SetActive(true);
    runtime.Run(1.0);
    EXPECT_EQ(walker.steps, stepsAtStop);
}

TEST_F(Routines, StopWhenAParentIsDeactivated) {
    SceneObject& parent = runtime.CreateObject("parent");
    Walker& child = parent.CreateChild("child").AddComponent<Walker>();
    child.StartRoutine(child.EveryFrame());
    parent.SetActive(false);
    runtime.Run(0.5);
    // The single step was made inside StartRoutine, before the parent was hidden.
    EXPECT_EQ(child.steps, 1);
}

TEST_F(Routines, StopWhenTheObjectIsDestroyedAndItsMemoryReleased) {
    walker.StartRoutine(walker.WalkScaled(0.1));
    walker.Object().Destroy();
    runtime.Run(1.0);  // would touch freed memory if the routine were resumed
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectFinishesItsStepAndEnds) {
    walker.StartRoutine(walker.HideSelfThenContinue());
    EXPECT_EQ(walker.steps, 1);
    // Showing the object again must not revive the routine: the step after its wait would raise
    // the count to 2.
    walker.Object().SetActive(true);
    runtime.Run(0.5);
    EXPECT_EQ(walker.steps, 1);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
}

TEST_F(Routines, AnInnerRoutineRunsToItsEndBeforeTheOuterOneCarriesOn) {
    walker.StartRoutine(walker.WalkThree());
    runtime.Run(1.0);
    // Two hops are over, at 0.5 and 1.0 s; the third is waiting.
    EXPECT_EQ(walker.steps, 2);
    runtime.Run(0.5);  // the third hop ends at 1.5 s and the outer routine goes on in the same frame
    EXPECT_EQ(walker.steps, 3);
    runtime.Step();  // the zero wait of the last hop still takes a frame
    // The zero hop adds 1 and the outer routine 10 in the same frame: 3 + 1 + 10 = 14.
    EXPECT_EQ(walker.steps, 14);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
}

TEST_F(Routines, StoppingTheOuterRoutineStopsTheInnerOne) {
    RoutineHandle handle = walker.StartRoutine(walker.WalkThree());
    // The outer routine and the hop it awaits are counted separately. The hop counts its step only
    // after the wait, hence 0 steps at the end.
    EXPECT_EQ(runtime.GetRoutines().Count(), 2u);
    walker.StopRoutine(handle);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
    runtime.Run(2.0);
    EXPECT_EQ(walker.steps, 0);
}

TEST_F(Routines, AnErrorEndsThatRoutineOnly) {
    Walker& steady = runtime.CreateObject("steady").AddComponent<Walker>();
    steady.StartRoutine(steady.EveryFrame());
    walker.StartRoutine(walker.Faulty());
    runtime.Run(0.5);
    EXPECT_EQ(walker.steps, 1);
    // One step at the start plus 30 frames, so the exception in the other routine cost this one no
    // frame.
    EXPECT_EQ(steady.steps, 31);
    EXPECT_EQ(runtime.GetRoutines().Count(), 1u);
}

TEST_F(Routines, AreRefusedOnAnInactiveObject) {
    walker.Object().SetActive(false);
    const RoutineHandle handle = walker.StartRoutine(walker.EveryFrame());
    EXPECT_FALSE(handle);
    // The coroutine is created before StartRoutine can refuse it, so creating one must not run its
    // body.
    EXPECT_EQ(walker.steps, 0);
}

}  // namespace
}  // namespace engine
