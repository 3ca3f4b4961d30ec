#pragma once
// The engine's 2D physics: bodies and colliders in the screen plane, on Box2D.
// Game code uses the components of this folder (PhysicsBody, CircleCollider,
// BoxCollider) and never meets Box2D itself.
//
// Units. The world computes in metres, kilograms and seconds: gravity in m/s²,
// impulses in N·s, velocities in m/s, angular velocities in degrees a second
// (counter-clockwise, as the transform's rotation). Positions and collider
// sizes are the objects' own world units, divided by WorldUnitsPerMetre() on
// their way in. The default, 1, makes world units metres, which suits a scene
// whose camera is set in metres: an orthographic camera of half height 8 shows
// 16 m, that is 60 pixels a metre on a 540 x 960 portrait screen (9 x 16 m).
// There, under gravity -35 m/s², a 1-kg body given an impulse J straight up
// rises J² / (2 · 35) m without drag: 31 N·s rises 13.7 m and 27 to 30 N·s
// rise 10.4 to 12.9 m, so a throw from just below the bottom edge (y = -9)
// peaks between y = 1.4 and 4.7, under the top edge (y = 8), about 0.9 s after
// it left; 20 and 18 N·s add 5.7 and 4.6 m to a body at rest. Linear drag
// lowers every arc (each step divides the velocity by 1 + drag · step). A
// torque of 7 N·m each step spins a 1-kg body of half a metre up to the
// body's spin cap (PhysicsBody::kDefaultMaxAngularVelocity) within a step or two.
//
// Stepping. The world of a runtime is made on first use and steps once per
// fixed step of the runtime (the runtime's physics hook, after the components'
// fixed updates, so that a torque or force added there acts in that step).
// Before a step, a body whose object was moved by other code since the last
// step is placed there (a teleport); after it, every moving body writes its
// position and rotation to its object. Trigger enters found during a step are
// delivered after it, through each object's trigger-contact hook, when both
// colliders still exist.
//
// Threading: main thread only, like the runtime.

#include <cstddef>
#include <memory>

#include "engine/Vec2.h"

namespace engine {
class Runtime;
}

namespace engine::physics {

class BodyRecord;
class Box2dWorld;
class Collider;
class PhysicsBody;

class PhysicsWorld {
public:
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    // The world of `runtime`, made (and hooked to its fixed step) on first use;
    // it lives as long as the runtime.
    static PhysicsWorld& Of(Runtime& runtime);

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 metresPerSecondSquared);
    float WorldUnitsPerMetre() const { return unitsPerMetre_; }
    // Takes effect for bodies and colliders made afterwards; set it before the scene is built.
    void SetWorldUnitsPerMetre(float units);

    // Bodies in the world, the implicit static bodies of colliders without a
    // body of their own included.
    std::size_t BodyCount() const;
    // One step of `seconds`; the runtime calls it, tests may too.
    void Step(double seconds);

private:
    friend class Collider;
    friend class PhysicsBody;

    explicit PhysicsWorld(Runtime& runtime);
    static std::shared_ptr<PhysicsWorld> Shared(Runtime& runtime);

    Runtime& runtime_;
    float unitsPerMetre_ = 1.0f;
    std::unique_ptr<Box2dWorld> box2d_;
};

}  // namespace engine::physics
