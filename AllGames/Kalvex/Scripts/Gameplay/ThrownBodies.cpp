/*
 * Walks a thrown object and its children depth first and applies one operation to every physics
 * body found, so freeze, release and the frozen check all cover the same set.
 */
#include "Gameplay/ThrownBodies.h"

#include <functional>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"

namespace Kalvex {

namespace {

void EachBody(const engine::SceneObject& object, const std::function<void(engine::physics::PhysicsBody&)>& visit) {
    for (engine::physics::PhysicsBody* body : object.GetComponents<engine::physics::PhysicsBody>())
        visit(*body);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        EachBody(object.Child(i), visit);
}

}  // namespace

void ThrownBodies::Freeze(engine::SceneObject& thrown) {
    EachBody(thrown, [](engine::physics::PhysicsBody& body) { body.Freeze(); });
}

void ThrownBodies::Release(engine::SceneObject& thrown) {
    EachBody(thrown, [](engine::physics::PhysicsBody& body) { body.Release(); });
}

// Over no bodies `all` stays true, so `any` is what turns the empty case into false. One body
// still moving is enough for false.
bool ThrownBodies::IsFrozen(const engine::SceneObject& thrown) {
    bool any = false;
    bool all = true;
    EachBody(thrown, [&](engine::physics::PhysicsBody& body) {
        any = true;
        all = all && body.IsFrozen();
    });
    return any && all;
}

}  // namespace Kalvex
