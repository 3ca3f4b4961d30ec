#pragma once
// A body of the physics world on its object (PhysicsWorld.h for units and
// stepping). Its colliders are the colliders on its object and on children
// that have no body of their own; a body without a collider still moves, and
// turns as a disc of half a metre.
//
// Kinds: a dynamic body moves under gravity, impulses, forces and torques; a
// kinematic body moves only as told (MoveTo, SetVelocity), pushes dynamic
// bodies and meets triggers, but nothing pushes it (a blade that follows the
// finger); a static body stays put (walls). Only pairs with a dynamic body in
// them touch or meet triggers.
//
// Freezing holds the body where it is, turned as it is, however it is pushed,
// and keeps its velocity and angular velocity aside; releasing gives them
// back, so that a frozen throw carries on exactly as it was. A game that
// launches released bodies anew sets their velocity first.
//
// The body is in the world while the component is active and enabled: it
// leaves with its object (deactivated or destroyed) and comes back, where its
// object is then, at rest, when the object returns. Main thread only.

#include <memory>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine::physics {

class BodyRecord;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class PhysicsBody : public Component {
public:
    static constexpr float kDefaultMass = 1.0f;  // kilograms
    // A steady torque on a light body would spin it up without end (drag only
    // slows it in proportion); a cap keeps a spinning fruit readable. About
    // seven radians a second; 0 lifts the cap.
    static constexpr float kDefaultMaxAngularVelocity = 400.0f;  // degrees a second

    explicit PhysicsBody(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~PhysicsBody() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float Mass() const { return mass_; }
    // Kilograms; the colliders' shapes only spread it for turning.
    void SetMass(float kilograms);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float degreesPerSecond);

    // Metres a second; while frozen, the velocity kept for the release.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 metresPerSecond);
    // Degrees a second, counter-clockwise; while frozen, the one kept for the release.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // At once, at the centre of mass (N·s). Ignored by kinematic and static bodies.
    void AddImpulse(Vec2 newtonSeconds);
    // At once, about the screen axis (N·m·s).
    void AddAngularImpulse(float newtonMetreSeconds);
    // Over the next step only: add them again each fixed update to keep them up.
    void AddForce(Vec2 newtons);
    void AddTorque(float newtonMetres);

    // A kinematic body reaches this world position at the end of the next step,
    // moving at the speed that takes it there (what it pushes on the way feels
    // that speed; Box2D caps it at 2 m a step, and a longer move ends with a
    // jump), then stops. Other kinds are placed there at once. Overlaps are
    // found where bodies are at each step, not along the way between.
    void MoveTo(Vec2 worldPosition);

    void Freeze();
    void Release();
    bool IsFrozen() const { return frozen_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class BodyRecord;

    std::shared_ptr<PhysicsWorld> world_;
    BodyRecord* record_ = nullptr;  // while in the world
    BodyType type_;
    float mass_ = kDefaultMass;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool frozen_ = false;
    Vec2 keptVelocity_;  // while frozen
    float keptAngularVelocity_ = 0.0f;
};

}  // namespace engine::physics
