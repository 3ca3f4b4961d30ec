// The touch blade and the cut collector on the virtual clock: real touches
// through the engine's input move the blade, its triggers meet thrown fruits
// in the physics world, and the cut window groups what it cut into the exact
// texts that go to the server.
#include <gtest/gtest.h>

#include <cmath>

#include "Events/FruitKinds.h"
#include "Gameplay/BladeSlice.h"
#include "Gameplay/BladeSpawn.h"
#include "KalvexSceneFixture.h"
#include "PlayFixture.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/ScreenView.h"
#include "engine/ui/TrailRenderer.h"

namespace Kalvex::testing {
namespace {

class BladeTest : public PlayFixture {};

TEST_F(BladeTest, CutsInsideTheWindowGoOutAsOneReportAndLaterOnesAsTheNext) {
    struct Case {
        const char* name;
        std::vector<double> cutTimes;  // seconds after the first cut, in cut order
        std::vector<std::string> reports;
    };
    // Kinds 2, 5 and 7 are cut in that order.
    const Case cases[] = {
        {"one cut", {0.0}, {R"({"data":{"Cut_Fruits":[2]},"EVENT":"CUT_FRUIT"})"}},
        {"0.39 s apart: one combo", {0.0, 0.39}, {R"({"data":{"Cut_Fruits":[2,5]},"EVENT":"CUT_FRUIT"})"}},
        {"0.41 s apart: two reports",
         {0.0, 0.41},
         {R"({"data":{"Cut_Fruits":[2]},"EVENT":"CUT_FRUIT"})", R"({"data":{"Cut_Fruits":[5]},"EVENT":"CUT_FRUIT"})"}},
        {"three in the window, in cut order",
         {0.0, 0.1, 0.35},
         {R"({"data":{"Cut_Fruits":[2,5,7]},"EVENT":"CUT_FRUIT"})"}},
        {"a second window from the third cut",
         {0.0, 0.2, 0.45},
         {R"({"data":{"Cut_Fruits":[2,5]},"EVENT":"CUT_FRUIT"})",
          R"({"data":{"Cut_Fruits":[7]},"EVENT":"CUT_FRUIT"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave fruits it never cut, such as 5 and 7 after the single cut, so the play
        // area is emptied before the next throw.
        scene.Thrower().DestroyAllThrown();
        const auto fruits = Throw({2, 5, 7});
        // The finger stays at one spot and the cuts are handed to CollectCut directly, which puts
        // them at exact times without waiting for a physics contact.
        engine::SceneObject& blade = PutFingerDown({0.0f, -7.0f});
        sent.clear();
        double clock = 0.0;
        for (std::size_t i = 0; i < c.cutTimes.size(); ++i) {
            // The cut times count from the first cut while Run takes a span: 0, 0.1 and 0.35
            // become runs of 0, 0.1 and 0.25 s.
            scene.Run(c.cutTimes[i] - clock);
            clock = c.cutTimes[i];
            EXPECT_TRUE(Blade().CollectCut(*fruits[i], blade));
        }
        EXPECT_TRUE(Blade().isFruitCollectionOn);
        // Counted from the last cut, this is long enough even when that cut opened a window of its
        // own, as the one at 0.41 s does.
        scene.Run(BladeSpawn::kComboWindowSeconds + 0.05);
        EXPECT_EQ(sent, c.reports);
        EXPECT_FALSE(Blade().isFruitCollectionOn);
        EXPECT_TRUE(Blade().cutFruitObjrct.empty());
        // The next case puts the same finger down again, so this touch has to end first.
        Fingers().FingerUp(kFinger, TouchAt({0.0f, -7.0f}));
        scene.Run(0.3);
    }
}

TEST_F(BladeTest, TheReportWaitsTheWholeWindow) {
    const auto fruits = Throw({4});
    engine::SceneObject& blade = PutFingerDown({0.0f, -7.0f});
    ASSERT_TRUE(Blade().CollectCut(*fruits[0], blade));
    // Stops two frames short of the window's end; the three frames run afterwards carry the clock
    // one frame past it, so the report has to fall in between.
    scene.Run(BladeSpawn::kComboWindowSeconds - 2 * kFrame);
    EXPECT_TRUE(sent.empty()) << "not before 0.4 s";
    scene.Run(3 * kFrame);
    EXPECT_EQ(sent, std::vector<std::string>{R"({"data":{"Cut_Fruits":[4]},"EVENT":"CUT_FRUIT"})"});
}

TEST_F(BladeTest, ASwipeThroughAFruitCutsItAndOneThatMissesDoesNot) {
    struct Case {
        const char* name;
        float height;      // of the stroke above the fruit's centre
        float fromX, toX;  // from its centre
        int moves;         // frames the stroke takes
        bool thrown;       // the fruit came from the server's batch
        bool live;         // the blade is live (from the count-down on)
        bool cut;
    };
    // The offsets are relative to the fruit's centre: -3 to 3 in 12 moves averages half a unit a
    // frame, while the flick covers 4.1 units in a single one.
    const Case cases[] = {
        {"through its middle", 0.0f, -3.0f, 3.0f, 12, true, true, true},
        {"across its edge", 0.8f, -3.0f, 3.0f, 12, true, true, true},
        {"passing above it", 1.6f, -3.0f, 3.0f, 12, true, true, false},
        // The tip leaps from well before it to well past it: the edge behind the tip meets it.
        {"a flick whose tip leaps over it in one frame", 0.0f, -2.5f, 1.6f, 1, true, true, true},
        {"stopping short of it", 0.0f, -4.0f, -1.2f, 6, true, true, false},
        {"before the blade is live", 0.0f, -3.0f, 3.0f, 12, true, false, false},
        {"a fruit that was never thrown", 0.0f, -3.0f, 3.0f, 12, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Thrower().DestroyAllThrown();
        scene.runtime.Step();
        engine::SceneObject* fruit = nullptr;
        if (c.thrown) {
            fruit = Throw({3}).at(0);
        } else {
            // The kind's own template, made in the play area by hand.
            fruit = scene.Thrower().storeFruits.at(3)->Instantiate(scene.runtime);
            fruit->transform.localPosition = {0.0f, 1.0f, 0.0f};
            // Freezing the body keeps the fruit in place, so the stroke does pass through it and a
            // missing report cannot be put down to a miss.
            fruit->GetComponent<engine::physics::PhysicsBody>()->Freeze();
            scene.runtime.Step();
        }
        // Set in every case, so the one with the blade not live does not carry over into the next.
        Blade().isBlade = c.live;
        sent.clear();
        const Vec2 centre = WorldOf(*fruit);
        Swipe({centre.x + c.fromX, centre.y + c.height}, {centre.x + c.toX, centre.y + c.height}, c.moves);
        // Half a second outlasts the 0.4 s window, so a report that is due has gone out before the
        // check, and an empty list really means no cut.
        scene.Run(0.5);
        if (c.cut) {
            EXPECT_EQ(sent, std::vector<std::string>{R"({"data":{"Cut_Fruits":[3]},"EVENT":"CUT_FRUIT"})"});
        } else {
            EXPECT_TRUE(sent.empty()) << (sent.empty() ? "" : sent.front());
        }
        // This fruit did not come through the thrower, so the test removes it itself.
        if (!c.thrown)
            fruit->Destroy();
    }
}

TEST_F(BladeTest, AFruitMetTwiceIsCutOnceAndAFingerAtRestCutsNothing) {
    const auto fruits = Throw({1});
    const Vec2 centre = WorldOf(*fruits[0]);
    // Back and forth through the same fruit within one window.
    Fingers().FingerDown(kFinger, TouchAt({centre.x - 3.0f, centre.y}));
    scene.runtime.Step();
    // The path crosses the centre on the way out to 3 and again on the way back to -1.5; the
    // report must still name the fruit once.
    for (const float x : {-1.5f, 0.0f, 1.5f, 3.0f, 1.5f, 0.0f, -1.5f}) {
        Fingers().FingerMove(kFinger, TouchAt({centre.x + x, centre.y}));
        scene.runtime.Step();
    }
    scene.Run(0.5);
    EXPECT_EQ(sent, std::vector<std::string>{R"({"data":{"Cut_Fruits":[1]},"EVENT":"CUT_FRUIT"})"});

    // A second fruit, and a finger put down on it and held: no cut until it moves.
    Fingers().FingerUp(kFinger, TouchAt({centre.x - 1.5f, centre.y}));
    scene.Run(0.1);
    sent.clear();
    const auto more = Throw({6});
    // Takes whichever end of the list is not the first fruit, in case that one is returned as
    // well.
    engine::SceneObject* second = more.back() == fruits[0] ? more.front() : more.back();
    const Vec2 there = WorldOf(*second);
    Fingers().FingerDown(kFinger, TouchAt(there));
    // Longer than the combo window, so a cut made by merely touching down would have been reported
    // by now.
    scene.Run(0.6);
    EXPECT_TRUE(sent.empty()) << "a resting finger does not cut";
    EXPECT_FALSE(Blade().touches.at(0).blade->GetComponent<BladeSlice>()->IsCutting());
    Fingers().FingerMove(kFinger, TouchAt({there.x + 0.2f, there.y}));
    scene.Run(0.5);
    EXPECT_EQ(sent, std::vector<std::string>{R"({"data":{"Cut_Fruits":[6]},"EVENT":"CUT_FRUIT"})"});
}

TEST_F(BladeTest, TheBladeFollowsTheFingerWithItsTrailAndGoesWhenItLifts) {
    struct Move {
        Vec2 to;
        int swishes;  // played by this move: at least a unit in one frame
    };
    // The moves are 0.2, 0.6, about 1.73 and about 2.6 units long, so only the last two reach the
    // unit that a swish needs.
    const Move moves[] = {{{-1.8f, 0.0f}, 0}, {{-1.2f, 0.0f}, 0}, {{0.5f, 0.3f}, 1}, {{3.0f, 1.0f}, 1}};
    Fingers().FingerDown(kFinger, TouchAt({-2.0f, 0.0f}));
    scene.runtime.Step();
    ASSERT_EQ(Blade().touches.size(), 1u);
    engine::SceneObject* blade = Blade().touches[0].blade;
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->Name(), "Touch 0");
    EXPECT_EQ(blade->Tag(), "Blade");
    auto* slice = blade->GetComponent<BladeSlice>();
    for (const Move& move : moves) {
        // The counter runs on across moves, so each move is judged by its increase.
        const int before = swishes;
        Fingers().FingerMove(kFinger, TouchAt(move.to));
        scene.runtime.Step();
        EXPECT_EQ(swishes - before, move.swishes);
        EXPECT_TRUE(slice->IsCutting());
        scene.Run(kPhysicsStep);  // the blade gets there at the next physics step
        const Vec2 at = WorldOf(*blade);
        EXPECT_NEAR(at.x, move.to.x, 0.01f);
        EXPECT_NEAR(at.y, move.to.y, 0.01f);
    }
    EXPECT_NEAR(slice->Direction().x, 2.5f, 0.01f) << "the last move";
    EXPECT_NEAR(slice->Direction().y, 0.7f, 0.01f);
    // The speed is the last move's length, about 2.6 units, divided by the frame time.
    EXPECT_NEAR(slice->velocity, std::hypot(2.5f, 0.7f) / kFrame, 1.0f);
    EXPECT_EQ(slice->bladeTrail->PointCount(), 5u) << "where the stroke began and where each move took it";
    EXPECT_EQ(slice->bladeChild->PointCount(), 5u);
    // Cutting ends only after the finger has been still for kRestSeconds; the extra frame carries
    // the clock past that limit.
    scene.Run(BladeSlice::kRestSeconds + kFrame);
    EXPECT_FALSE(slice->IsCutting()) << "a resting finger does not cut";

    Fingers().FingerUp(kFinger, TouchAt({3.0f, 1.0f}));
    // The two steps are checked apart: the touch record must be gone after the first, the blade
    // object only after the second.
    scene.runtime.Step();
    EXPECT_TRUE(Blade().touches.empty()) << "the record goes at once";
    scene.runtime.Step();
    EXPECT_EQ(scene.runtime.FindObject("Touch 0"), nullptr) << "no finger left: every blade goes";
}

TEST_F(BladeTest, AHiddenBladeCutsNothingAndAHiddenPlayAreaLeavesBladesAlone) {
    const auto fruits = Throw({2});
    const Vec2 centre = WorldOf(*fruits[0]);
    scene.Ui().isBladeShow = false;
    // The same stroke cuts a thrown fruit in the swipe test, so the silence here comes from the
    // hidden blade.
    Swipe({centre.x - 3.0f, centre.y}, {centre.x + 3.0f, centre.y}, 12);
    scene.Run(0.5);
    EXPECT_TRUE(sent.empty()) << "the blade is hidden while the interface hides it";

    scene.Ui().isBladeShow = true;
    // The finger goes down before the panel changes, so that a blade and its record exist for the
    // lift to leave alone.
    engine::SceneObject& blade = PutFingerDown({-4.0f, -6.0f});
    scene.Ui().OnlyOnePanelOn(GamePanels::GameOver);
    Fingers().FingerUp(kFinger, TouchAt({-4.0f, -6.0f}));
    scene.Run(0.5);
    EXPECT_FALSE(blade.IsDestroyed()) << "with the play area hidden, touches leave blades untouched";
    EXPECT_EQ(Blade().touches.size(), 1u);
}

TEST_F(BladeTest, TheResetForgetsBladesCutsAndMisses) {
    const auto fruits = Throw({2});
    engine::SceneObject& blade = PutFingerDown({0.0f, -7.0f});
    ASSERT_TRUE(Blade().CollectCut(*fruits[0], blade));
    // Together with the open window and the finger still down, this gives the reset something to
    // clear in each field checked below.
    Blade().lifeUpdate = 2;
    AllAction::ResetAll.Invoke();
    EXPECT_EQ(Blade().lifeUpdate, 0);
    EXPECT_FALSE(Blade().isBlade);
    EXPECT_FALSE(Blade().isFruitCollectionOn);
    EXPECT_TRUE(Blade().touches.empty());
    // Runs past the 0.4 s at which the open window would have reported fruit 2.
    scene.Run(0.6);
    EXPECT_TRUE(sent.empty()) << "a reset drops the open window's report";
}

}  // namespace
}  // namespace Kalvex::testing
