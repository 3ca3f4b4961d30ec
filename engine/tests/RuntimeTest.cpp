/*
 * Checks the Runtime's frame loop as a whole: the order of its stages, how Run and RunUntil count
 * frames, which components get hooks, and how failures are contained. The components write to a
 * journal owned by the test, and the tests compare it after stepping. Journals are declared before
 * the Runtime, so they outlive the components that refer to them. Unless SetFrameStep changes it,
 * a frame is 1/60 s.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Notes each stage of the frame it sees.
class StageRecorder : public Component {
public:
    explicit StageRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    Routine Wait() {
        for (;;) {
            // Waits before its first entry, so starting the routine writes nothing to the journal.
            co_await NextFrame{};
            journal_.push_back("routine");
        }
    }

protected:
    void OnStart() override {
        // The period is far shorter than a frame, which gives one entry per frame; the tween below
        // lasts 10 s so that it is still running in the frames under test.
        CallRepeating("call", 0.0, 0.001, [this] { journal_.push_back("call"); });
        StartRoutine(Wait());
        GetRuntime().GetTweens().Value(Object(), 0, 1, 10.0, [this](float) { journal_.push_back("tween"); });
    }
    void OnUpdate() override { journal_.push_back("update"); }
    void OnFixedUpdate() override { journal_.push_back("fixed"); }
    void OnAppPause(bool paused) override { journal_.push_back(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { journal_.push_back(focused ? "focus" : "blur"); }

private:
    std::vector<std::string>& journal_;
};

// Notes the name of its object at each update.
class HookLog : public Component {
public:
    explicit HookLog(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void OnUpdate() override { journal_.push_back(Object().Name()); }

private:
    std::vector<std::string>& journal_;
};

TEST(Runtime, RunsEachStageOfAFrameInOrder) {
    std::vector<std::string> journal;
    Runtime runtime;
    runtime.SetFrameStep(0.02);  // exactly one fixed step a frame
    runtime.SetPollHook([&] { journal.push_back("poll"); });
    runtime.SetPhysicsHook([&](double) { journal.push_back("physics"); });
    runtime.SetDrawHook([&] { journal.push_back("draw"); });
    runtime.CreateObject("o").AddComponent<StageRecorder>(journal);
    runtime.Step();  // start: sets up the call, routine and tween
    // Discards the first frame, in which the call, routine and tween were only being set up, so
    // that the next one shows a complete frame.
    journal.clear();
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("poll", "call", "routine", "update", "fixed", "physics", "tween", "draw"));
}

TEST(Runtime, RunAdvancesWholeFramesOfTheVirtualClock) {
    Runtime runtime;
    runtime.Run(2.0);
    // 2.0 s at 60 frames a second.
    EXPECT_EQ(runtime.GetTime().FrameCount(), 120);
    runtime.SetFrameStep(0.1);
    runtime.Run(0.25);  // rounds up to whole frames
    // 0.25 / 0.1 is 2.5 frames, rounded up to 3: 120 + 3 = 123.
    EXPECT_EQ(runtime.GetTime().FrameCount(), 123);
}

TEST(Runtime, RunUntilStopsAtTheConditionOrTheBound) {
    Runtime runtime;
    // The small margin allows for 30 additions of 1/60 ending just below 0.5, which would cost one
    // frame more.
    EXPECT_TRUE(runtime.RunUntil([&] { return runtime.GetTime().Now() >= 0.5 - 1e-9; }, 2.0));
    EXPECT_EQ(runtime.GetTime().FrameCount(), 30);
    EXPECT_FALSE(runtime.RunUntil([] { return false; }, 1.0));
    // The bound of 1.0 s counts from this call, not from the start of the clock: 30 + 60 = 90.
    EXPECT_EQ(runtime.GetTime().FrameCount(), 90);
}

TEST(Runtime, AppPauseAndFocusReachActiveComponents) {
    std::vector<std::string> journal;
    Runtime runtime;
    runtime.CreateObject("awake").AddComponent<StageRecorder>(journal);
    SceneObject& asleep = runtime.CreateObject("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<StageRecorder>(journal);
    runtime.SetAppPaused(true);
    runtime.SetAppFocused(false);
    runtime.SetAppPaused(false);
    // No frame is run, so no other stage writes here; if the inactive object were told too, each
    // entry would appear twice.
    EXPECT_THAT(journal, ElementsAre("pause", "blur", "resume"));
}

TEST(Runtime, TheUpdateListFollowsEveryChangeOfTheSceneBetweenFrames) {
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& a = runtime.CreateObject("a");
    SceneObject& b = runtime.CreateObject("b");
    a.AddComponent<HookLog>(journal);
    b.AddComponent<HookLog>(journal);
    runtime.Step();
    journal.clear();

    b.SetAsFirstSibling();
    runtime.Step();
    SceneObject& c = a.CreateChild("c");
    c.AddComponent<HookLog>(journal);
    runtime.Step();
    // The first frame follows the new sibling order, b before a. The second adds c directly after
    // its parent.
    EXPECT_THAT(journal, ElementsAre("b", "a", "b", "a", "c"));

    journal.clear();
    a.SetActive(false);
    c.Destroy();
    runtime.Step();
    runtime.Step();  // c's memory is gone now; a stale list would touch it
    // Hiding a silences it, and c is destroyed, so two frames leave two entries of b.
    EXPECT_THAT(journal, ElementsAre("b", "b"));
}

TEST(Runtime, FailuresInHooksAndCallbacksAreLoggedAndEndOnlyThatCall) {
    // Fails in each place where the runtime calls user code here: two hooks that it goes on after,
    // a delayed call and a tween's completion. OnStart itself succeeds, since it only registers
    // the latter two.
    class Faulty : public Component {
    protected:
        void OnWake() override { throw std::runtime_error("bad wake"); }
        void OnStart() override {
            CallAfter("explode", 0.0, [] { throw std::runtime_error("bad call"); });
            GetRuntime().GetTweens().Scale(Object(), {2, 2, 2}, 0.1).OnComplete([] {
                throw std::runtime_error("bad completion");
            });
        }
        void OnUpdate() override { throw std::runtime_error("bad update"); }
    };
    std::vector<std::string> journal;
    std::vector<std::string> failures;
    Runtime runtime;
    Log::SetStderrEnabled(false);
    // Collects messages of level Exception only. It refers to the local failures, so it has to be
    // removed before the test returns.
    const Log::ListenerId id = Log::AddMainThreadListener([&](const LogMessage& m) {
        if (m.level == LogLevel::Exception)
            failures.push_back(m.text);
    });
    SceneObject& faulty = runtime.CreateObject("faulty");
    faulty.AddComponent<Faulty>();
    runtime.CreateObject("fine").AddComponent<StageRecorder>(journal);
    // 12 frames of 1/60 s, long enough for the 0.1 s tween to finish.
    runtime.Run(0.2);
    Log::RemoveListener(id);
    Log::SetStderrEnabled(true);

    // Comes first because the object is woken by AddComponent, before any frame runs.
    EXPECT_EQ(failures.front(), "faulty || failed: bad wake");
    EXPECT_EQ(std::count(failures.begin(), failures.end(), "explode || failed: bad call"), 1);
    EXPECT_EQ(std::count(failures.begin(), failures.end(), "Tweens || failed: bad completion"), 1);
    // One failure for each of the 12 frames: neither the failed wake nor an earlier failed update
    // takes the component off the update list.
    EXPECT_EQ(std::count(failures.begin(), failures.end(), "faulty || failed: bad update"), 12);
    EXPECT_EQ(faulty.transform.localScale, (Vec3{2, 2, 2}));  // the tween itself did finish
    // The healthy component after it was updated in the same 12 frames.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 12);
    // The frame state is reset even though exceptions were thrown inside the frames.
    EXPECT_FALSE(runtime.InFrame());
}

}  // namespace
}  // namespace engine
