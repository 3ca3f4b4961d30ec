/*
 * Gives a scene object a simulated Box2D body for as long as the component is enabled. Settings
 * live in members and are pushed to the body's record by ApplySettings, so they can be set before
 * there is a body. Motion lives in the Box2D body itself, except while frozen, when the kept
 * velocities stand in for it.
 */
#include "engine/physics/PhysicsBody.h"

#include "BodyRecord.h"
#include "Box2dWorld.h"
#include "Units.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

PhysicsBody::~PhysicsBody() {
    // A non-null record_ implies world_ is set, since OnEnabled assigns both.
    if (record_ != nullptr)
        world_->box2d_->RemoveBody(*this);
}

void PhysicsBody::OnEnabled() {
    world_ = PhysicsWorld::Shared(GetRuntime());
    record_ = &world_->box2d_->AddBody(*this, world_->WorldUnitsPerMetre());
}

void PhysicsBody::OnDisabled() {
    if (record_ == nullptr)
        return;
    world_->box2d_->RemoveBody(*this);
    // Cleared so the destructor does not remove the body twice and the setters stop reaching for a
    // record that is gone.
    record_ = nullptr;
}

void PhysicsBody::SetType(BodyType type) {
    type_ = type;
    if (record_ != nullptr)
        record_->ApplySettings();
}

void PhysicsBody::SetMass(float kilograms) {
    // The negated test also refuses NaN; a refused mass leaves the earlier one in force.
    if (!(kilograms > 0.0f))
        return;
    mass_ = kilograms;
    if (record_ != nullptr)
        record_->ApplySettings();
}

void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (record_ != nullptr)
        record_->ApplySettings();
}

void PhysicsBody::SetLinearDrag(float perSecond) {
    linearDrag_ = perSecond > 0.0f ? perSecond : 0.0f;
    if (record_ != nullptr)
        record_->ApplySettings();
}

void PhysicsBody::SetAngularDrag(float perSecond) {
    angularDrag_ = perSecond > 0.0f ? perSecond : 0.0f;
    if (record_ != nullptr)
        record_->ApplySettings();
}

void PhysicsBody::SetMaxAngularVelocity(float degreesPerSecond) {
    // Only stored, with no ApplySettings call. Negative and NaN values become 0, which means no
    // cap: the torque test spins freely under it.
    maxAngularVelocity_ = degreesPerSecond > 0.0f ? degreesPerSecond : 0.0f;
}

Vec2 PhysicsBody::Velocity() const {
    if (frozen_)
        return keptVelocity_;
    return record_ != nullptr ? FromB2(record_->Body().GetLinearVelocity()) : Vec2{};
}

// With no body and not frozen, the value is dropped rather than kept for the next enable.
void PhysicsBody::SetVelocity(Vec2 metresPerSecond) {
    if (frozen_) {
        keptVelocity_ = metresPerSecond;
    } else if (record_ != nullptr) {
        record_->Body().SetLinearVelocity(ToB2(metresPerSecond));
        // Box2D does not move a sleeping body, so it is woken to act on the new velocity.
        record_->Body().SetAwake(true);
    }
}

float PhysicsBody::AngularVelocity() const {
    if (frozen_)
        return keptAngularVelocity_;
    // Box2D works in radians: pi rad/s reads as 180 degrees a second.
    return record_ != nullptr ? ToDegrees(record_->Body().GetAngularVelocity()) : 0.0f;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (frozen_) {
        keptAngularVelocity_ = degreesPerSecond;
    } else if (record_ != nullptr) {
        record_->Body().SetAngularVelocity(ToRadians(degreesPerSecond));
        record_->Body().SetAwake(true);
    }
}

void PhysicsBody::AddImpulse(Vec2 newtonSeconds) {
    // Pushes on a frozen body are discarded, not saved up for Release. The true wakes a sleeping
    // body.
    if (!frozen_ && record_ != nullptr)
        record_->Body().ApplyLinearImpulseToCenter(ToB2(newtonSeconds), true);
}

void PhysicsBody::AddAngularImpulse(float newtonMetreSeconds) {
    if (!frozen_ && record_ != nullptr)
        record_->Body().ApplyAngularImpulse(newtonMetreSeconds, true);
}

// An impulse changes the velocity at once, while a force acts over the next step, so a steady push
// must be added again for every step.
void PhysicsBody::AddForce(Vec2 newtons) {
    if (!frozen_ && record_ != nullptr)
        record_->Body().ApplyForceToCenter(ToB2(newtons), true);
}

void PhysicsBody::AddTorque(float newtonMetres) {
    if (!frozen_ && record_ != nullptr)
        record_->Body().ApplyTorque(newtonMetres, true);
}

void PhysicsBody::MoveTo(Vec2 worldPosition) {
    if (type_ == BodyType::Kinematic && record_ != nullptr) {
        // The target is in metres: at 120 units a metre, x = 240 becomes 2.
        record_->SetMoveTarget(worldPosition * (1.0f / record_->UnitsPerMetre()));
        return;
    }
    // Placed at once; the world follows the object before its next step.
    Object().SetWorldPose({worldPosition.x, worldPosition.y, Object().WorldPosition().z}, Object().WorldRotation());
}

void PhysicsBody::Freeze() {
    if (frozen_)
        return;
    // Both velocities must be read before frozen_ is set, because from then on the getters return
    // the kept values instead of the body's.
    keptVelocity_ = Velocity();
    keptAngularVelocity_ = AngularVelocity();
    frozen_ = true;
    if (record_ != nullptr)
        record_->Freeze();
}

void PhysicsBody::Release() {
    if (!frozen_)
        return;
    frozen_ = false;
    // The kept spin is in degrees and the record takes radians. Without a body the kept motion is
    // simply dropped below.
    if (record_ != nullptr)
        record_->Release(keptVelocity_, ToRadians(keptAngularVelocity_));
    keptVelocity_ = {};
    keptAngularVelocity_ = 0.0f;
}

}  // namespace engine::physics
