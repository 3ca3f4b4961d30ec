/*
 * Exercises loading, replacing and searching scenes through a Runtime. The fixture registers
 * builder functions under names; LoadScene runs the matching builder, then wakes and enables the
 * new components, then starts them. Recorders write these hooks to a shared journal, whose order
 * the tests compare. A load asked for between frames takes effect within the call, while one asked
 * for from inside a hook waits until the running frame or the starting scene has finished.
 */
#include "engine/Scene.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

using test::HookRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Something every game scene has: components that the scene manager finds, active or not.
class Startable : public Component {};

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs at each load and not at registration, so a reload makes new objects. It
        // captures the fixture, whose journal must therefore live as long as the runtime.
        runtime.RegisterScene("Menu", [this](Scene& scene) {
            SceneObject& menu = scene.CreateObject("menu");
            menu.AddComponent<HookRecorder>(journal);
            menu.CreateChild("item").AddComponent<HookRecorder>(journal);
        });
        runtime.RegisterScene(
            "Board", [this](Scene& scene) { scene.CreateObject("board").AddComponent<HookRecorder>(journal); });
    }

    // Declared ahead of the runtime so that it is destroyed after it: the runtime's end still runs
    // destroy hooks that append here.
    std::vector<std::string> journal;
    Runtime runtime;
};

TEST_F(SceneLoad, WakesAndEnablesEachObjectInOrderThenStartsAllBeforeTheFirstUpdate) {
    ASSERT_TRUE(runtime.LoadScene("Menu"));
    // Wake and enable run object by object, parent before child, and the starts follow as a
    // separate pass. A start hook can thus count on the other components of its scene being awake.
    EXPECT_THAT(journal,
                ElementsAre("menu.wake", "menu.enable", "item.wake", "item.enable", "menu.start", "item.start"));
    journal.clear();
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("menu.update", "item.update"));
}

TEST_F(SceneLoad, ComponentsWakeOnlyAfterTheWholeSceneIsBuilt) {
    bool linkSeenInWake = false;
    class NeedsLink : public Component {
    public:
        explicit NeedsLink(bool& seen) : seen_(seen) {}
        SceneObject* link = nullptr;

    protected:
        // Notes whether the link was there at wake time. The referenced flag is a local of the
        // test, written during the LoadScene call.
        void OnWake() override { seen_ = link != nullptr; }

    private:
        bool& seen_;
    };
    // On an active object outside a builder, AddComponent wakes the component at once, and link
    // would still be null. While a scene is being built the wake is held back until the builder
    // returns.
    runtime.RegisterScene("Linked", [&](Scene& scene) {
        NeedsLink& c = scene.CreateObject("a").AddComponent<NeedsLink>(linkSeenInWake);
        c.link = &scene.CreateObject("b");  // set after AddComponent, as a builder would
    });
    runtime.LoadScene("Linked");
    EXPECT_TRUE(linkSeenInWake);
}

TEST_F(SceneLoad, ReplacesThePreviousSceneButKeepsSurvivors) {
    runtime.LoadScene("Menu");
    SceneObject& launcher = runtime.CreateObject("launcher");
    launcher.AddComponent<HookRecorder>(journal);
    launcher.SurviveSceneLoads();
    // Lets the launcher run its pending start now, so that it does not turn up in the journal of
    // the load below.
    runtime.Step();
    journal.clear();

    // The old scene is disabled and destroyed completely before the first hook of the new one. The
    // launcher gets no hook at all from the change.
    runtime.LoadScene("Board");
    EXPECT_THAT(journal, ElementsAre("menu.disable", "item.disable", "menu.destroy", "item.destroy", "board.wake",
                                     "board.enable", "board.start"));
    EXPECT_EQ(runtime.FindObject("menu"), nullptr);
    EXPECT_EQ(runtime.FindObject("launcher"), &launcher);
    EXPECT_EQ(runtime.CurrentScene().Name(), "Board");

    journal.clear();
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("launcher.update", "board.update"));
}

TEST_F(SceneLoad, AnUnknownNameIsRefusedAndTheSceneStays) {
    runtime.LoadScene("Menu");
    journal.clear();
    // The name is checked before anything is torn down, so a refused load leaves no trace in the
    // journal.
    EXPECT_FALSE(runtime.LoadScene("Nowhere"));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_NE(runtime.FindObject("menu/item"), nullptr);
}

TEST_F(SceneLoad, ALoadAskedForDuringAFrameHappensWhenTheFrameEnds) {
    class Switcher : public Component {
    protected:
        // Carrying out the load right here would destroy the object whose hook is running.
        // item.update in the expected journal shows that the update pass went on after the
        // request.
        void OnUpdate() override { GetRuntime().LoadScene("Board"); }
    };
    runtime.LoadScene("Menu");
    runtime.FindObject("menu")->AddComponent<Switcher>();
    journal.clear();

    runtime.Step();
    // The whole frame ran on the old scene; the new one was loaded after it.
    EXPECT_THAT(journal, ElementsAre("menu.update", "item.update", "menu.disable", "item.disable", "menu.destroy",
                                     "item.destroy", "board.wake", "board.enable", "board.start"));
}

TEST_F(SceneLoad, ALoadAskedForByAStartingSceneFollowsItOnceItHasFullyStarted) {
    class Forwarder : public Component {
    protected:
        void OnStart() override { GetRuntime().LoadScene("Board"); }
    };
    runtime.RegisterScene("Splash", [](Scene& scene) { scene.CreateObject("splash").AddComponent<Forwarder>(); });
    runtime.RegisterScene("Loop", [](Scene& scene) {
        class Again : public Component {
        protected:
            // Each wake asks for the same scene again, so without a limit the outer LoadScene
            // would never return.
            void OnWake() override { GetRuntime().LoadScene("Loop"); }
        };
        scene.CreateObject("again").AddComponent<Again>();
    });
    runtime.LoadScene("Menu");
    journal.clear();
    // Both loads happen inside this one call: Splash starts, its request is taken up, and Board is
    // current on return. Splash has no recorder and so adds nothing to the journal.
    runtime.LoadScene("Splash");
    EXPECT_EQ(runtime.CurrentScene().Name(), "Board");
    EXPECT_THAT(journal, ElementsAre("menu.disable", "item.disable", "menu.destroy", "item.destroy", "board.wake",
                                     "board.enable", "board.start"));

    runtime.LoadScene("Loop");  // a scene that reloads itself forever is cut off
    EXPECT_EQ(runtime.CurrentScene().Name(), "Loop");
    runtime.Step();
}

TEST_F(SceneLoad, ListenersHearOfEachLoadOnceItsComponentsHaveStartedAndAReloadWorks) {
    std::vector<std::string> loaded;
    const int id = runtime.AddSceneLoadedListener(
        [&](const Scene& scene) { loaded.push_back(scene.Name() + " after " + journal.back()); });
    runtime.LoadScene("Board");
    runtime.LoadScene(runtime.CurrentScene().Name());  // reload by its own name
    runtime.RemoveSceneLoadedListener(id);
    runtime.LoadScene("Menu");
    EXPECT_THAT(loaded, ElementsAre("Board after board.start", "Board after board.start"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "board.destroy"), 2);  // by the reload, then by Menu
}

TEST_F(SceneLoad, FindComponentsIncludesInactiveObjectsOnlyWhenAsked) {
    runtime.RegisterScene("Startables", [](Scene& scene) {
        scene.CreateObject("shown").AddComponent<Startable>();
        SceneObject& hidden = scene.CreateObject("hidden");
        hidden.SetActive(false);
        hidden.CreateChild("deep").AddComponent<Startable>();
        scene.CreateObject("off").AddComponent<Startable>().SetEnabled(false);
    });
    runtime.LoadScene("Startables");
    // The three are shown, deep, which is inactive through its parent, and off, a disabled
    // component on an active object. The search for active ones therefore leaves out disabled
    // components as well as inactive objects.
    EXPECT_EQ(runtime.FindComponents<Startable>(true).size(), 3u);
    const std::vector<Startable*> active = runtime.FindComponents<Startable>(false);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->Object().Name(), "shown");
}

}  // namespace
}  // namespace engine
