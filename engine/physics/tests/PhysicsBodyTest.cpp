// Thrown, spinning, frozen and released bodies on the virtual clock.
#include "engine/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace engine::physics {
namespace {

using testing::PhysicsScene;

// The visible area the units are documented for: 16 m tall, centred on 0.
constexpr float kScreenTop = 8.0f;
constexpr float kThrowFrom = -9.0f;  // just below the bottom edge

// The launch speed is impulse / mass and the pull is 35 m/s² times gravityScale; together they fix
// the whole arc.
struct ArcCase {
    const char* name;
    float impulse;  // N·s, straight up
    float mass;     // kg
    float gravityScale;
};

class ThrownArc : public ::testing::TestWithParam<ArcCase> {};

// The highest point of the flight, sampled every frame.
struct Flight {
    // Starts far below the scene, so the first sample replaces it.
    float apex = -1e9f;
    double apexTime = 0.0;
    double landTime = 0.0;  // back at the height it left from
};

// Runs the scene until the body falls back below kThrowFrom, or until the bound ends the run.
// Times count from the call, not from the start of the clock.
Flight Fly(PhysicsScene& scene, PhysicsBody& body, double bound) {
    Flight flight;
    const double start = scene.GetRuntime().GetTime().Now();
    const SceneObject& object = body.Object();
    // The stop condition doubles as the sampler, so the flight is recorded as a side effect of
    // being asked whether it is over.
    scene.GetRuntime().RunUntil(
        [&] {
            const float y = object.WorldPosition().y;
            const double t = scene.GetRuntime().GetTime().Now() - start;
            if (y > flight.apex) {
                flight.apex = y;
                flight.apexTime = t;
            }
            // Overwritten at each sample, so the one that ends the run leaves the landing time.
            flight.landTime = t;
            // The first 0.1 s cannot count as a landing, since the body starts right at the
            // threshold. By then even a 20 m/s throw is about 1.8 m up.
            return t > 0.1 && y < kThrowFrom;
        },
        bound);
    return flight;
}

// Compares the flight with the exact arc: climb v0² / 2g, time to the top v0 / g, return at 2 v0 /
// g. For 31 N·s on 1 kg that is 13.7 m, 0.89 s and 1.77 s.
TEST_P(ThrownArc, RisesAsImpulseAndGravitySayAndFitsTheScreen) {
    const ArcCase c = GetParam();
    PhysicsScene scene;
    SceneObject& fruit = scene.Place("Fruit", {0.0f, kThrowFrom});
    auto& body = fruit.AddComponent<PhysicsBody>();
    fruit.AddComponent<CircleCollider>(0.6f).SetTrigger(true);
    // Mass must be set before the impulse, which turns into velocity at once: 31 N·s on 1.5 kg
    // gives 20.7 m/s, not 31.
    body.SetMass(c.mass);
    body.SetGravityScale(c.gravityScale);
    body.AddImpulse({0.0f, c.impulse});

    const float g = -scene.World().Gravity().y * c.gravityScale;
    const float v0 = c.impulse / c.mass;
    const Flight flight = Fly(scene, body, 10.0);
    // Stepping at a fixed step loses at most one step's climb against the exact arc.
    const float step = static_cast<float>(scene.FixedStep());
    // Box2D applies gravity before it moves the body, so the stepped climb falls short of the
    // exact one by about v0 * step / 2.
    EXPECT_NEAR(flight.apex - kThrowFrom, v0 * v0 / (2.0f * g), v0 * step);
    EXPECT_NEAR(flight.apexTime, v0 / g, 3 * step);
    EXPECT_NEAR(flight.landTime, 2.0 * v0 / g, 3 * step);
    EXPECT_LT(flight.apex, kScreenTop) << "the throw leaves the screen";
    // The flight ends at the first sample below the start, so the speed can be off by a few steps
    // of gravity.
    EXPECT_NEAR(body.Velocity().y, -v0, 3 * g * step);  // it comes back down as fast as it left
}

// From -9 the tops are at about 4.7, 1.4, 3.9, -3.3, -2.9 and 2.4 m, all under the screen top at
// 8. At full gravity a throw would leave the screen from about 34.5 m/s.
INSTANTIATE_TEST_SUITE_P(Throws, ThrownArc,
                         ::testing::Values(ArcCase{"first_throw", 31.0f, 1.0f, 1.0f},
                                           ArcCase{"weakest_later_throw", 27.0f, 1.0f, 1.0f},
                                           ArcCase{"strongest_later_throw", 30.0f, 1.0f, 1.0f},
                                           ArcCase{"release_of_a_fruit", 20.0f, 1.0f, 1.0f},
                                           ArcCase{"heavier_body", 31.0f, 1.5f, 1.0f},
                                           ArcCase{"half_gravity", 20.0f, 1.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene laid out in canvas units (120 a metre at 1080 x 1920) throws the same
// arc, scaled, with shapes scaled alike.
TEST(PhysicsBody, WorldUnitsOtherThanMetresScalePositionsAndShapesAlike) {
    constexpr float kUnitsPerMetre = 120.0f;
    PhysicsScene scene;
    // Set before any component is added, because bodies and colliders pass the scale on when they
    // are enabled.
    scene.World().SetWorldUnitsPerMetre(kUnitsPerMetre);
    // Tall walls beside the flight: one 0.45 m from its line, inside the
    // fruit's 0.5-m radius, the other 0.55 m away, outside it.
    const auto addWall = [&](const char* name, float nearEdge, float side) {
        // The wall is 1 m wide, so its centre lies half a metre beyond the near edge: 0.45 m puts
        // it at 0.95 m, or 114 units.
        SceneObject& wall = scene.Place(name, {side * (nearEdge + 0.5f) * kUnitsPerMetre, 0.0f});
        // Triggers, so the touched wall does not deflect the fruit. At 40 m tall they cover the
        // whole flight, so an overlap starts once and never breaks.
        wall.AddComponent<BoxCollider>(Vec2{1.0f * kUnitsPerMetre, 40.0f * kUnitsPerMetre}).SetTrigger(true);
        return &wall.AddComponent<testing::EnterRecorder>();
    };
    const auto* touched = addWall("Near", 0.45f, 1.0f);
    const auto* missed = addWall("Far", 0.55f, -1.0f);
    SceneObject& fruit = scene.Place("Fruit", {0.0f, kThrowFrom * kUnitsPerMetre});
    auto& body = fruit.AddComponent<PhysicsBody>();
    fruit.AddComponent<CircleCollider>(0.5f * kUnitsPerMetre);
    // Impulses stay in N·s whatever the world units are, so this is the same 31 as in the metre
    // scene.
    body.AddImpulse({0.0f, 31.0f});
    float apex = -1e9f;
    // 90 frames are 1.5 s, well past the top at 0.89 s.
    for (int frame = 0; frame < 90; ++frame) {
        scene.GetRuntime().Step();
        apex = std::max(apex, fruit.WorldPosition().y);
    }
    const float step = static_cast<float>(scene.FixedStep());
    // 70 is twice the gravity of 35, which makes the climb 13.7 m.
    EXPECT_NEAR(apex / kUnitsPerMetre - kThrowFrom, 31.0f * 31.0f / 70.0f, 31.0f * step);
    // The walls bracket the radius by 0.05 m on each side, so a shape scaled differently from the
    // positions would change one of the two results.
    EXPECT_EQ(touched->heard.size(), 1u);
    EXPECT_TRUE(missed->heard.empty());
}

TEST(PhysicsBody, DragLowersTheArcAndATiltedThrowDriftsSideways) {
    PhysicsScene scene;
    SceneObject& plain = scene.Place("Plain", {-2.0f, kThrowFrom});
    SceneObject& dragged = scene.Place("Dragged", {2.0f, kThrowFrom});
    auto& free = plain.AddComponent<PhysicsBody>();
    auto& slowed = dragged.AddComponent<PhysicsBody>();
    // At 1 per second, about 1.1 of the 3 m/s sideways is left after a second.
    slowed.SetLinearDrag(1.0f);
    free.AddImpulse({3.0f, 28.0f});
    slowed.AddImpulse({3.0f, 28.0f});
    float highestPlain = -1e9f;
    float highestDragged = -1e9f;
    // 60 frames are one second, enough for both to pass their tops, at 0.8 s without drag and
    // about 0.59 s with it.
    for (int frame = 0; frame < 60; ++frame) {
        scene.GetRuntime().Step();
        highestPlain = std::max(highestPlain, plain.WorldPosition().y);
        highestDragged = std::max(highestDragged, dragged.WorldPosition().y);
    }
    // The free body climbs 11.2 m and the slowed one about 7.4 m, so the 1 m margin is wide.
    EXPECT_LT(highestDragged, highestPlain - 1.0f);
    EXPECT_NEAR(free.Velocity().x, 3.0f, 1e-4f);  // nothing slows it sideways
    EXPECT_NEAR(plain.WorldPosition().x, -2.0f + 3.0f * 1.0f, 0.1f);
    EXPECT_LT(slowed.Velocity().x, 3.0f * 0.5f);
}

TEST(PhysicsBody, TorqueSpinsItAndAngularDragSlowsIt) {
    PhysicsScene scene;
    SceneObject& object = scene.Place("Fruit", {0.0f, 0.0f});
    auto& body = object.AddComponent<PhysicsBody>();
    object.AddComponent<CircleCollider>(0.5f);
    // Gravity, drag and the cap are all switched off so that torque alone sets the spin.
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(0.0f);
    // A disc of 1 kg and 0.5 m turns at torque / (m r² / 2) rad/s².
    for (int step = 0; step < 10; ++step) {
        body.AddTorque(0.5f);
        // Steps the world directly so that each torque gets exactly one physics step; a runtime
        // frame need not match a fixed step.
        scene.World().Step(scene.FixedStep());
    }
    // m r² / 2 is 0.125, so 0.5 N·m gives 4 rad/s² over ten steps, converted here to degrees.
    const float expected = 0.5f / 0.125f * 10.0f * static_cast<float>(scene.FixedStep()) * 180.0f / 3.14159265f;
    EXPECT_NEAR(body.AngularVelocity(), expected, expected * 0.01f);
    EXPECT_GT(object.transform.rotation, 0.0f);  // counter-clockwise
    // A drag of 5 per second leaves roughly e^-5 of the spin after a second, under 1 percent.
    body.SetAngularDrag(5.0f);
    scene.GetRuntime().Run(1.0);
    EXPECT_LT(body.AngularVelocity(), expected * 0.05f);
}

TEST(PhysicsBody, ASteadyTorqueSpinsUpToTheCapAndNoFurther) {
    struct Case {
        float cap;  // degrees a second
        // On this disc 7 N·m gives 56 rad/s². The negative case checks that the cap holds for
        // clockwise spin too.
        float torque;
    } cases[] = {{PhysicsBody::kDefaultMaxAngularVelocity, 7.0f}, {90.0f, 7.0f}, {90.0f, -7.0f}};
    for (const Case& c : cases) {
        // The product is only a label that tells the cases apart when one fails, such as -630 for
        // the last.
        SCOPED_TRACE(c.cap * c.torque);
        PhysicsScene scene;
        SceneObject& object = scene.Place("Fruit", {0.0f, 0.0f});
        auto& body = object.AddComponent<PhysicsBody>();
        object.AddComponent<CircleCollider>(0.5f);
        body.SetGravityScale(0.0f);
        body.SetMaxAngularVelocity(c.cap);
        for (int step = 0; step < 100; ++step) {
            body.AddTorque(c.torque);
            scene.World().Step(scene.FixedStep());
        }
        // The cap is a magnitude, so it takes the torque's sign: the last case settles at -90.
        EXPECT_NEAR(body.AngularVelocity(), std::copysign(c.cap, c.torque), 1e-2f);
    }
}

TEST(PhysicsBody, FreezeHoldsItAndReleaseCarriesOnWithItsMotion) {
    PhysicsScene scene;
    SceneObject& object = scene.Place("Fruit", {1.0f, kThrowFrom});
    auto& body = object.AddComponent<PhysicsBody>();
    object.AddComponent<CircleCollider>(0.5f);
    // Without angular drag the spin stays constant, so it can be compared before and after the
    // freeze.
    body.SetAngularDrag(0.0f);
    body.AddImpulse({2.0f, 29.0f});
    body.SetAngularVelocity(120.0f);
    // After 0.3 s the body is still climbing, at about 18.5 m/s, so there is real motion to keep.
    scene.GetRuntime().Run(0.3);

    const Vec3 position = object.WorldPosition();
    const float rotation = object.WorldRotation();
    const Vec2 velocity = body.Velocity();
    const float spin = body.AngularVelocity();
    body.Freeze();
    EXPECT_TRUE(body.IsFrozen());
    for (int frame = 0; frame < 120; ++frame) {  // two seconds, pushed all along
        // If these pushes were stored up instead of dropped, the velocity checks after Release
        // would fail.
        body.AddTorque(7.0f);
        body.AddForce({50.0f, 50.0f});
        body.AddImpulse({0.0f, 20.0f});
        scene.GetRuntime().Step();
    }
    // Compared exactly, not within a tolerance, because a frozen body must not move at all.
    EXPECT_EQ(object.WorldPosition(), position);
    EXPECT_EQ(object.WorldRotation(), rotation);
    EXPECT_EQ(body.Velocity(), velocity);  // kept for the release
    EXPECT_EQ(body.AngularVelocity(), spin);

    body.Release();
    EXPECT_FALSE(body.IsFrozen());
    EXPECT_NEAR(body.Velocity().x, velocity.x, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, velocity.y, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity(), spin, 1e-3f);
    // Exactly one physics step, so the new position can be worked out by hand.
    scene.World().Step(scene.FixedStep());
    const float step = static_cast<float>(scene.FixedStep());
    EXPECT_NEAR(object.WorldPosition().x, position.x + velocity.x * step, 1e-3f);
    // Gravity changes the velocity before the position moves, hence one step's pull is taken off
    // first.
    EXPECT_NEAR(object.WorldPosition().y, position.y + (velocity.y - 35.0f * step) * step, 1e-3f);
}

TEST(PhysicsBody, AnObjectMovedByOtherCodeTakesItsBodyAlong) {
    PhysicsScene scene;
    SceneObject& object = scene.Place("Fruit", {0.0f, 0.0f});
    auto& body = object.AddComponent<PhysicsBody>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    scene.World().Step(scene.FixedStep());
    // Written straight to the transform, bypassing MoveTo, so the next step has to carry the body
    // to the object rather than the reverse.
    object.transform.localPosition = {-3.0f, 4.0f, 0.0f};  // a spawn point, say
    object.transform.rotation = 30.0f;
    scene.World().Step(scene.FixedStep());
    const float step = static_cast<float>(scene.FixedStep());
    // The move keeps the velocity: one step at 1 m/s is added to the new place.
    EXPECT_NEAR(object.WorldPosition().x, -3.0f + 1.0f * step, 1e-4f);
    EXPECT_NEAR(object.WorldPosition().y, 4.0f, 1e-4f);
    EXPECT_NEAR(object.WorldRotation(), 30.0f, 1e-3f);
}

TEST(PhysicsBody, ABodyUnderAMovingParentFollowsItsOwnPath) {
    PhysicsScene scene;
    SceneObject& fruit = scene.Place("Fruit", {0.0f, 0.0f});
    auto& whole = fruit.AddComponent<PhysicsBody>();
    whole.SetGravityScale(0.0f);
    whole.SetVelocity({0.0f, 5.0f});
    // The child has a body of its own, so the parent's 5 m/s climb must not be added to its path.
    SceneObject& half = fruit.CreateChild("Half");
    half.transform.localPosition = {1.0f, 0.0f, 0.0f};
    auto& piece = half.AddComponent<PhysicsBody>();
    piece.SetGravityScale(0.0f);
    piece.SetVelocity({-2.0f, 0.0f});
    scene.GetRuntime().Run(1.0);
    const double t = scene.GetRuntime().GetTime().Now();
    // Physics advances in whole fixed steps, so only completed ones count. The 1e-6 keeps a
    // quotient such as 49.9999999 from being floored to 49.
    const float moved = static_cast<float>(std::floor(t / scene.FixedStep() + 1e-6) * scene.FixedStep());
    EXPECT_NEAR(fruit.WorldPosition().y, 5.0f * moved, 1e-3f);
    EXPECT_NEAR(half.WorldPosition().x, 1.0f - 2.0f * moved, 1e-3f);
    EXPECT_NEAR(half.WorldPosition().y, 0.0f, 1e-3f);  // the parent's climb is not its own
}

}  // namespace
}  // namespace engine::physics
