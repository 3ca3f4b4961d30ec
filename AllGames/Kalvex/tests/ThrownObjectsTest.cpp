// Thrown fruits and bombs in play on the virtual clock, with real touches and
// real Box2D: a cut splits a fruit into halves that fly apart with its juice
// and splash, a fall out of the screen is a miss reported once, a struck bomb
// ends play with its explosion, and freezing keeps every body as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Events/FruitKinds.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/ColiderPos.h"
#include "Gameplay/FruitArt.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/ObjectDisable.h"
#include "Gameplay/SlicedFruit.h"
#include "Gameplay/ThrownBodies.h"
#include "LanguageHandler/LanguageHandler.h"
#include "PlayFixture.h"
#include "engine/Runtime.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace Kalvex::testing {
namespace {

using engine::Vec2;
using engine::physics::PhysicsBody;

// Serves both as the number in a throw and as an index into kFruitKinds, so the scene's kinds
// table has to follow the order of that list.
constexpr std::int32_t kKiwi = 3;

// Records the splashes and sounds the game announces, so a test can check them without looking at
// what is drawn. The action lists are shared and outlive the test, so each listener is taken off
// again by the id its registration gave; one left behind would write into a destroyed fixture.
class ThrownObjectsTest : public PlayFixture {
protected:
    ThrownObjectsTest() {
        splashId_ = AllAction::SpawnSplash.Add([this](engine::SceneObject& fruit, engine::Color color, float angle) {
            splashes.push_back({&fruit, color, angle});
        });
        throwSoundId_ = AllAction::PlaySoundEvent.Add([this](SoundEffects sound) { ++sounds[sound]; });
    }
    ~ThrownObjectsTest() override {
        AllAction::SpawnSplash.Remove(splashId_);
        AllAction::PlaySoundEvent.Remove(throwSoundId_);
    }

    // The expected texts come from the game's own sender, so they follow its message format.
    // Building one must not add it to sent: the checks for zero misses build the text first and
    // then count it.
    std::string Cut(std::int32_t kind) const { return SocketEventSender::instance->SendCutFruitData(kind); }
    std::string Miss(std::int32_t kind) const { return SocketEventSender::instance->SendMissFruit(kind); }
    std::size_t CountSent(const std::string& text) const { return std::count(sent.begin(), sent.end(), text); }

    // A swipe through the middle of an object, left to right.
    void SwipeThrough(const engine::SceneObject& object) {
        // The centre is read once, before the stroke starts, so an object that moves meanwhile can
        // slip off the line. Tests that need a sure hit hold the object still first.
        const Vec2 centre = WorldOf(object);
        Swipe({centre.x - 3.0f, centre.y}, {centre.x + 3.0f, centre.y}, 12);
    }

    // Thrown and left to fly: no freezing.
    engine::SceneObject* ThrowFree(std::int32_t kind) {
        scene.Thrower().SpawnServerFruit({kind}, {2});
        // The newest object is the last in its list, so this needs a throw that was accepted.
        // After a refused batch, such as one after three misses, it would return an older object
        // or call back() on an empty list.
        return kind == kBombNumber ? scene.Thrower().spawnedBombList.back() : scene.Thrower().spawnedFruitsList.back();
    }

    // The height comes from the collider in the scene, so the marker check follows the wall if the
    // layout changes.
    float RemovalWallY() { return scene.runtime.FindComponents<ColiderPos>(false).at(0)->downCol->WorldPosition().y; }

    struct Splash {
        engine::SceneObject* fruit;
        engine::Color color;
        float angle;
    };
    std::vector<Splash> splashes;
    std::map<SoundEffects, int> sounds;

private:
    GameCommon::CallbackList<engine::SceneObject&, engine::Color, float>::Id splashId_ = 0;
    GameCommon::CallbackList<SoundEffects>::Id throwSoundId_ = 0;
};

TEST_F(ThrownObjectsTest, ACutSplitsTheFruitIntoHalvesThatFlyApartWithJuiceAndASplash) {
    engine::SceneObject* fruit = Throw({kKiwi}).at(0);
    auto* controller = fruit->GetComponent<FruitController>();
    // Taken before the cut, as the speed both halves are measured against later.
    const Vec2 speed = fruit->GetComponent<PhysicsBody>()->Velocity();
    SwipeThrough(*fruit);

    ASSERT_TRUE(controller->IsCut());
    EXPECT_FALSE(controller->wholeFruit->ActiveInHierarchy()) << "the whole picture goes";
    EXPECT_TRUE(controller->slicedFruit->ActiveInHierarchy()) << "the halves show";
    EXPECT_GT(controller->juice->ParticleCount(), 0u) << "juice bursts";
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0].fruit, fruit);
    const engine::Color juice = FruitArt::Juice(kFruitKinds[kKiwi]);
    EXPECT_FLOAT_EQ(splashes[0].color.g, juice.g) << "the kind's own juice colour";
    // A stroke along +x has the angle 0, and the quarter turn makes it 90. The sliced picture
    // takes the same angle, so the splash and the cut line up.
    EXPECT_NEAR(splashes[0].angle, 90.0f, 1.0f) << "a stroke to the right, turned a quarter";
    EXPECT_NEAR(controller->slicedFruit->WorldRotation(), 90.0f, 1.0f);

    // The halves carry the fruit's speed and part sideways, one each way.
    PhysicsBody* left = controller->slices[0];
    PhysicsBody* right = controller->slices[1];
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Which slice lies on the left depends on how the pair is turned, so they are put in order by
    // position before the sign of each sideways push is checked.
    if (left->Object().WorldPosition().x > right->Object().WorldPosition().x)
        std::swap(left, right);
    EXPECT_NEAR(left->Velocity().x, speed.x - FruitController::kHalfSidewaysImpulse, 0.05f);
    EXPECT_NEAR(right->Velocity().x, speed.x + FruitController::kHalfSidewaysImpulse, 0.05f);
    EXPECT_EQ(left->Object().Tag(), "Sliced");
    // The halves may not start from the same spot, so only the growth of the gap is checked: 1.8
    // units in 0.3 s.
    const float apartBefore = WorldOf(right->Object()).x - WorldOf(left->Object()).x;
    scene.Run(0.3);
    // 3 N·s each way on a kilogram: 6 m/s apart.
    EXPECT_NEAR(WorldOf(right->Object()).x - WorldOf(left->Object()).x, apartBefore + 6.0f * 0.3f, 0.1f);
    EXPECT_NE(left->Object().GetComponent<SlicedFruit>()->y, 0.0f) << "each half spins";

    // Swiping the halves again neither cuts nor reports anything more.
    SwipeThrough(*fruit);
    // The extra half second gives a late second report time to arrive before the whole list is
    // compared with the single cut.
    scene.Run(0.5);
    EXPECT_EQ(sent, std::vector<std::string>{Cut(kKiwi)});
    EXPECT_EQ(splashes.size(), 1u);
}

TEST_F(ThrownObjectsTest, AFruitThatFallsOutIsAMissOnceAndOnlyWhilePlayIsLive) {
    struct Case {
        const char* name;
        bool playLive;  // no bomb struck
        bool gameOver;
        bool cut;
        bool missed;
    };
    const Case cases[] = {
        {"uncut while play is live", true, false, false, true},
        {"after a bomb was struck", false, false, false, false},
        {"after the player's game ended", true, true, false, false},
        {"cut: its halves fall out", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so the thrown objects, the miss count and both flags are set
        // afresh. Without that, the one miss of the first case would still be in lifeUpdate and
        // fail the checks for zero in the cases after it.
        scene.Thrower().DestroyAllThrown();
        scene.runtime.Step();
        Blade().lifeUpdate = 0;
        Spawner::isSpawn = c.playLive;
        scene.Ui().isWin = c.gameOver;
        engine::SceneObject* fruit = ThrowFree(kKiwi);
        if (c.cut) {
            // Held still for the stroke; its halves fly on with the speed it had.
            scene.Run(0.3);
            fruit->GetComponent<PhysicsBody>()->Freeze();
            SwipeThrough(*fruit);
            ASSERT_TRUE(fruit->GetComponent<FruitController>()->IsCut());
        }
        // Cleared after the stroke, so the cut's own message and sounds are left out and only what
        // the fall brings is judged.
        sent.clear();
        sounds.clear();
        engine::SceneObject* marker = nullptr;
        float fellAtX = 0.0f;
        // Stops at the first frame that shows a marker, and keeps the pointer because the marker
        // is short-lived. Where none is expected the full four seconds pass, and marker stays
        // null.
        const bool reported = scene.RunUntil(
            [&] {
                if (scene.runtime.FindObject("MissCross") == nullptr)
                    return false;
                marker = scene.runtime.FindObject("MissCross");
                return true;
            },
            4.0);
        if (c.missed) {
            ASSERT_TRUE(reported);
            // Relies on the fruit still being in the scene when its marker appears, so its place
            // is read before another frame runs.
            fellAtX = WorldOf(*fruit).x;
            EXPECT_NEAR(marker->WorldPosition().y, RemovalWallY() + FruitController::kMissCrossHeight, 0.01f)
                << "the marker stands above the wall";
            EXPECT_NEAR(marker->WorldPosition().x, fellAtX, 0.5f) << "where the fruit left";
            EXPECT_EQ(Blade().lifeUpdate, 1);
            EXPECT_EQ(sounds[SoundEffects::MissFruit], 1);
            scene.Run(FruitController::kMissCrossSeconds + 0.05);
            EXPECT_EQ(scene.runtime.FindObject("MissCross"), nullptr) << "the marker goes after 0.8 s";
        } else {
            EXPECT_FALSE(reported) << "no marker";
            EXPECT_EQ(Blade().lifeUpdate, 0);
        }
        // Two more seconds would bring out a second report of the same fruit, and they let the
        // wall remove whatever is still falling.
        scene.Run(2.0);
        EXPECT_EQ(CountSent(Miss(kKiwi)), c.missed ? 1u : 0u) << "one report per fallen fruit, at most";
        EXPECT_TRUE(scene.Thrower().spawnedFruitsList.empty()) << "the wall takes what falls out";
    }
    // isSpawn is static and would carry over into the next test, so it is left as live play needs
    // it.
    Spawner::isSpawn = true;
    scene.Ui().isWin = false;
}

TEST_F(ThrownObjectsTest, ABatchAfterTheThirdMissThrowsNothingButPlaysTheSound) {
    struct Case {
        const char* name;
        std::int32_t misses;
        std::size_t thrown;
    };
    // The limit lies between two and three misses. The case with four shows that the rule is three
    // or more, and not exactly three.
    const Case cases[] = {
        {"no miss", 0, 2},
        {"two misses", 2, 2},
        {"three misses", 3, 0},
        {"four misses", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Thrower().DestroyAllThrown();
        sounds.clear();
        Blade().lifeUpdate = c.misses;
        // One fruit and one bomb, so an accepted batch puts one object in each list and the sum is
        // 2. The bomb's own sound goes only with a real throw, unlike the general throw sound.
        scene.Thrower().SpawnServerFruit({kKiwi, kBombNumber}, {1, 3});
        EXPECT_EQ(scene.Thrower().spawnedFruitsList.size() + scene.Thrower().spawnedBombList.size(), c.thrown);
        EXPECT_EQ(sounds[SoundEffects::ThrowFruit], 1) << "the batch is heard either way";
        EXPECT_EQ(sounds[SoundEffects::ThrowBomb], c.thrown > 0 ? 1 : 0);
    }

    // Three fruits let fall for real: the next batch stays on the ground.
    scene.Thrower().DestroyAllThrown();
    Blade().lifeUpdate = 0;
    // The batch is accepted because the count is still 0 when it is thrown. None of its fruits is
    // cut, so within four seconds each adds one miss and the count goes from 0 to 3.
    scene.Thrower().SpawnServerFruit({1, 4, 6}, {0, 2, 4});
    scene.Run(4.0);
    EXPECT_EQ(Blade().lifeUpdate, 3);
    scene.Thrower().SpawnServerFruit({kKiwi}, {2});
    EXPECT_TRUE(scene.Thrower().spawnedFruitsList.empty());
}

TEST_F(ThrownObjectsTest, AStruckBombEndsPlayWithItsExplosionAndReportsItselfAlone) {
    scene.Thrower().SpawnServerFruit({kBombNumber}, {3});
    scene.Run(0.3);
    engine::SceneObject* bomb = scene.Thrower().spawnedBombList.at(0);
    bomb->GetComponent<PhysicsBody>()->Freeze();
    int flashes = 0;
    // Replaces whatever flash the scene had hooked up, so the rays' end shows only in this
    // counter. The lambda refers to a local variable, so it must not be called once the test has
    // returned.
    scene.Thrower().bombFlash = [&flashes] { ++flashes; };
    engine::SceneObject& camera = *scene.Thrower().cam;
    const engine::Vec3 cameraAt = camera.transform.localPosition;
    const int buzzes = scene.device.VibrationCount();
    sent.clear();

    // The stroke touches the bomb only.
    const Vec2 at = WorldOf(*bomb);
    Fingers().FingerDown(kFinger, TouchAt({at.x - 3.0f, at.y}));
    scene.runtime.Step();
    // Fetched now, while the touch is sure to be listed, because the strike switches blade input
    // off and the object itself is checked afterwards. The step before it lets the finger's touch
    // be handled; at(0) throws if no blade came of it.
    engine::SceneObject* blade = Blade().touches.at(0).blade;
    // The finger starts 3 units left of the bomb and moves 0.6 a frame, so it would reach the
    // centre at i = 5 (-3 + 5 × 0.6 = 0) and end 3 units beyond at i = 10. Stopping at the first
    // frame that strikes lets the checks below see the state right after the strike, before the
    // delayed report and most of the explosion.
    for (int i = 1; i <= 10 && !bomb->GetComponent<Bomb>()->IsStruck(); ++i) {
        Fingers().FingerMove(kFinger, TouchAt({at.x - 3.0f + i * 0.6f, at.y}));
        scene.runtime.Step();
    }
    ASSERT_TRUE(bomb->GetComponent<Bomb>()->IsStruck());
    EXPECT_FALSE(Spawner::isSpawn) << "play is no longer live";
    EXPECT_EQ(Spawner::hitBomb, bomb);
    EXPECT_FALSE(Blade().IsEnabled()) << "no more blade input";
    EXPECT_FALSE(blade->ActiveSelf()) << "the blade that touched it goes";
    EXPECT_TRUE(bomb->GetComponent<PhysicsBody>()->IsFrozen());
    EXPECT_TRUE(scene.Thrower().spawnedBombList.empty());
    EXPECT_TRUE(scene.Thrower().tempCol->ActiveSelf());
    EXPECT_EQ(scene.device.VibrationCount(), buzzes + 1);
    EXPECT_EQ(sounds[SoundEffects::BombExplode], 1);
    EXPECT_EQ(scene.Ui().reasonTxt->GetText(), LanguageHandler::GetDynamicTextString("Bomb_Struck"));

    // The two runs bracket the delay: 0.03 s short of it nothing has been sent, and 0.02 s past it
    // the report is there. Comparing the whole list also rules out any other message with it.
    scene.Run(Bomb::kReportDelaySeconds - 0.03);
    EXPECT_TRUE(sent.empty()) << "reported a moment later";
    scene.Run(0.05);
    EXPECT_EQ(sent, std::vector<std::string>{Cut(kBombNumber)}) << "the bomb alone, though the blade is gone";
    EXPECT_NE(camera.transform.localPosition.x, cameraAt.x) << "the view shakes";

    // The number of rays is not fixed, so only its bounds are checked. They are counted now
    // because the bomb's removal clears them.
    scene.Run(1.5);
    EXPECT_GE(Spawner::allSpawnTriangle.size(), static_cast<std::size_t>(Spawner::kMinRays));
    EXPECT_LE(Spawner::allSpawnTriangle.size(), static_cast<std::size_t>(Spawner::kMaxRays));
    EXPECT_EQ(flashes, 1) << "the rays end with the bomb flash";
    // The shake moves the camera itself, so it has to end exactly where it began; otherwise each
    // struck bomb would leave the view a little off.
    scene.Run(Spawner::kShakeSeconds);
    EXPECT_NEAR(camera.transform.localPosition.x, cameraAt.x, 1e-4f) << "and the view settles where it was";
    EXPECT_NEAR(camera.transform.localPosition.y, cameraAt.y, 1e-4f);

    // What falls now is removed at the screen's edge without a miss.
    ThrowFree(kKiwi);
    // The spawner still throws after a strike; it is the miss that no longer counts, since isSpawn
    // is false. This run covers the bomb's whole removal time on top of what has passed already,
    // so the bomb and its rays must be gone by its end.
    scene.Run(Bomb::kRemovalSeconds);
    EXPECT_EQ(CountSent(Miss(kKiwi)), 0u);
    EXPECT_TRUE(scene.Thrower().spawnedFruitsList.empty());
    EXPECT_EQ(scene.runtime.FindObject("Bomb"), nullptr) << "the struck bomb goes 4.5 s later";
    EXPECT_TRUE(Spawner::allSpawnTriangle.empty()) << "and its rays";
    Spawner::isSpawn = true;
}

TEST_F(ThrownObjectsTest, ABombTouchedByABladeThatIsNotLiveStaysInPlay) {
    // This flag is the only thing that makes the stroke harmless. The bomb is frozen and swiped
    // through its centre, so it is not spared by being missed.
    Blade().isBlade = false;
    scene.Thrower().SpawnServerFruit({kBombNumber}, {3});
    scene.Run(0.3);
    engine::SceneObject* bomb = scene.Thrower().spawnedBombList.at(0);
    bomb->GetComponent<PhysicsBody>()->Freeze();
    SwipeThrough(*bomb);
    // A strike is reported with a delay, so time has to pass before an empty sent means anything.
    scene.Run(0.5);
    EXPECT_FALSE(bomb->GetComponent<Bomb>()->IsStruck());
    EXPECT_TRUE(Spawner::isSpawn);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ThrownObjectsTest, FreezingAndReleasingKeepEveryObjectAsItWas) {
    // A whole fruit, a cut one with its halves flying, and a bomb, all in the air.
    engine::SceneObject* whole = ThrowFree(1);
    engine::SceneObject* cut = ThrowFree(kKiwi);
    engine::SceneObject* bomb = ThrowFree(kBombNumber);
    scene.Run(0.3);
    // All three objects left from the same spawn point, so a stroke could touch the neighbours as
    // well. Slicing through the controller cuts this fruit alone and leaves the others in flight.
    cut->GetComponent<FruitController>()->SliceFruit({1.0f, 0.0f, 0.0f}, cut->WorldPosition());
    scene.Run(0.1);
    // The halves stand in for the cut fruit, as they carry its motion from here on. The whole
    // fruit has to stay at index 0, because the last check compares it with before[0].
    std::vector<PhysicsBody*> bodies = {whole->GetComponent<PhysicsBody>(), bomb->GetComponent<PhysicsBody>()};
    for (PhysicsBody* half : cut->GetComponent<FruitController>()->slices)
        bodies.push_back(half);
    // What a freeze has to preserve: place and turn are compared while the bodies are held, speed
    // and spin after the release.
    struct State {
        engine::Vec3 at;
        float turn;
        Vec2 speed;
        float spin;
    };
    std::vector<State> before;
    for (PhysicsBody* body : bodies)
        before.push_back({body->Object().WorldPosition(), body->Object().WorldRotation(), body->Velocity(),
                          body->AngularVelocity()});

    // A second is long enough for gravity or leftover speed to carry a body that was not held far
    // beyond the tolerances below.
    SocketMaster::FreezeAllFruit();
    scene.Run(1.0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i]->Object().Name());
        EXPECT_NEAR(bodies[i]->Object().WorldPosition().x, before[i].at.x, 1e-3f) << "held in place";
        EXPECT_NEAR(bodies[i]->Object().WorldPosition().y, before[i].at.y, 1e-3f);
        EXPECT_NEAR(bodies[i]->Object().WorldRotation(), before[i].turn, 1e-2f);
    }
    EXPECT_TRUE(ThrownBodies::IsFrozen(*cut)) << "a cut fruit's halves with it";
    // The lists hold thrown objects and not bodies, so the cut fruit is one entry in spite of its
    // two halves: two fruits and one bomb.
    EXPECT_EQ(scene.Ui().oldFruitList.size(), 2u);
    EXPECT_EQ(scene.Ui().oldBombList.size(), 1u);

    for (engine::SceneObject* thrown : {whole, cut, bomb})
        ThrownBodies::Release(*thrown);
    // No frame runs between the release and these reads, so gravity has not changed the speeds
    // yet. The release names only the cut fruit, so the checks on its halves show that it reaches
    // them too.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i]->Object().Name());
        EXPECT_NEAR(bodies[i]->Velocity().x, before[i].speed.x, 1e-3f) << "the motion it had";
        EXPECT_NEAR(bodies[i]->Velocity().y, before[i].speed.y, 1e-3f);
        EXPECT_NEAR(bodies[i]->AngularVelocity(), before[i].spin, 1e-2f);
    }
    scene.Run(0.1);
    EXPECT_NE(whole->WorldPosition().y, before[0].at.y) << "and it flies on";
}

TEST(ObjectDisableTest, AShownObjectHidesItselfAfterItsTimeAndEachShowingStartsTheWaitAnew) {
    struct Case {
        const char* name;
        double hideAt;    // hidden by hand this long after it was shown (0: never)
        double reshowAt;  // shown again this long after it was first shown (0: never)
        double checkAt;   // looked at this long after it was first shown
        bool shown;
    };
    constexpr double kDisappear = 1.0;
    // Each showing sets a new end one second later. Shown again at 0.5, the object is due at 1.5,
    // so it is visible at 1.3 and gone at 1.55. In the last case it is hidden at 0.3 and shown at
    // 0.6, so it is due at 1.6 and still visible at 1.5; a wait that only paused would have had
    // 0.7 s left and ended at 1.3.
    const Case cases[] = {
        {"just before its time", 0.0, 0.0, 0.95, true},
        {"just after its time", 0.0, 0.0, 1.05, false},
        {"shown again half-way: a fresh second", 0.0, 0.5, 1.3, true},
        {"shown again half-way, then its time", 0.0, 0.5, 1.55, false},
        {"hidden early and shown again: a full second from then", 0.3, 0.6, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime;
        // With frames of 0.01 s, the 0.05 s margins in the cases are about five frames wide, so
        // rounding to a frame cannot decide a result.
        runtime.SetFrameStep(0.01);
        engine::SceneObject& flash = runtime.CreateObject("Flash");
        flash.AddComponent<ObjectDisable>().disappearTime = kDisappear;
        runtime.Step();
        double clock = 0.0;
        // Turns the times of a case, all counted from the first showing, into lengths to run:
        // going from 0.5 to 1.3 runs 0.8 s. The clock cannot go back, so the times in a case must
        // not decrease from hideAt through reshowAt to checkAt.
        auto advanceTo = [&](double t) {
            runtime.Run(t - clock);
            clock = t;
        };
        if (c.hideAt > 0.0) {
            advanceTo(c.hideAt);
            flash.SetActive(false);
        }
        if (c.reshowAt > 0.0) {
            advanceTo(c.reshowAt);
            // The wait begins when the object goes from hidden to shown, so one that is still
            // visible is switched off and on to make a new showing. No frame runs between the two
            // calls.
            if (!flash.ActiveSelf())
                flash.SetActive(true);
            else {
                flash.SetActive(false);
                flash.SetActive(true);
            }
        }
        advanceTo(c.checkAt);
        EXPECT_EQ(flash.ActiveSelf(), c.shown);
    }
}

}  // namespace
}  // namespace Kalvex::testing
