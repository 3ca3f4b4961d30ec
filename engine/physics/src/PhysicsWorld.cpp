/*
 * Gives each Runtime one physics world, created on first request and stepped by the runtime's
 * physics hook. The simulation itself is done by Box2dWorld; this class converts gravity to and
 * from Box2D's vectors and holds the world-unit scale that colliders and bodies pass on when they
 * are enabled.
 */
#include "engine/physics/PhysicsWorld.h"

#include <map>

#include "Box2dWorld.h"
#include "Units.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine::physics {

namespace {

// One world per runtime. The runtime's physics hook owns it, so it goes with
// the runtime; an entry left by a runtime that is gone has expired.
std::map<const Runtime*, std::weak_ptr<PhysicsWorld>>& Worlds() {
    static std::map<const Runtime*, std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), box2d_(std::make_unique<Box2dWorld>(kDefaultGravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

std::shared_ptr<PhysicsWorld> PhysicsWorld::Shared(Runtime& runtime) {
    auto& worlds = Worlds();
    // Dropping expired entries on each call keeps the map from growing as runtimes come and go.
    std::erase_if(worlds, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = worlds[&runtime].lock())
        return existing;
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(runtime));
    worlds[&runtime] = world;
    runtime.SetPhysicsHook([world](double step) { world->Step(step); });
    return world;
}

// The reference stays valid after the temporary shared_ptr is gone because the runtime's hook
// holds another.
PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) { return *Shared(runtime); }

Vec2 PhysicsWorld::Gravity() const { return FromB2(box2d_->World().GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 metresPerSecondSquared) { box2d_->World().SetGravity(ToB2(metresPerSecondSquared)); }

void PhysicsWorld::SetWorldUnitsPerMetre(float units) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(units > 0.0f)) {
        Log::Warning("PhysicsWorld", "world units per metre must be positive; kept " + std::to_string(unitsPerMetre_));
        return;
    }
    unitsPerMetre_ = units;
}

std::size_t PhysicsWorld::BodyCount() const { return box2d_->BodyCount(); }

void PhysicsWorld::Step(double seconds) {
    // A step of zero or negative length is skipped and never reaches Box2D.
    if (seconds > 0.0)
        box2d_->Step(static_cast<float>(seconds));
}

}  // namespace engine::physics
