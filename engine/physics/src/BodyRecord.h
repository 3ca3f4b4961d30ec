#pragma once
// One Box2D body and what it stands for: a PhysicsBody component, or nothing
// for the static body of a lone collider. It carries the pose bookkeeping that
// keeps the body and its object in step (PhysicsWorld.h, "Stepping").

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <vector>

#include "engine/Vec2.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;
class PhysicsBody;

class BodyRecord {
public:
    BodyRecord(b2World& world, SceneObject& object, PhysicsBody* component, float unitsPerMetre);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    b2Body& Body() const { return *body_; }
    SceneObject& Object() const { return object_; }
    PhysicsBody* Component() const { return component_; }
    float UnitsPerMetre() const { return unitsPerMetre_; }
    bool HasColliders() const { return !colliders_.empty(); }

    // The component's kind, gravity, drags, mass and freezing, onto the Box2D body.
    void ApplySettings();
    // The collider's shape joins the body: solid or a sensor as the collider says.
    void Attach(Collider& collider, const b2Shape& shape);
    void Detach(Collider& collider);

    // Before a step: follow the object if other code moved it, and aim a
    // kinematic move; after it: hold what is frozen, end the move, and put
    // the object where the body is.
    void BeforeStep(float seconds);
    void AfterStep();

    void SetMoveTarget(Vec2 metres);
    void Freeze();
    void Release(Vec2 velocity, float radiansPerSecond);

private:
    void ApplyMass();
    void LimitSpin();
    void PlaceBodyAtObject();
    bool ObjectMovedSinceWritten() const;

    b2World& world_;
    SceneObject& object_;
    PhysicsBody* component_;
    float unitsPerMetre_;
    b2Body* body_ = nullptr;
    std::vector<std::pair<Collider*, b2Fixture*>> colliders_;
    // The pose last written to the object or read from it, in its world units and degrees.
    Vec2 writtenPosition_;
    float writtenRotation_ = 0.0f;
    bool moving_ = false;  // a kinematic move is under way this step
    b2Vec2 moveTarget_{0.0f, 0.0f};
};

}  // namespace engine::physics
