#include "BodyRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Units.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine::physics {

namespace {

// A body without a collider turns as a disc of this radius, in metres.
constexpr float kBareBodyRadius = 0.5f;
// Differences below these are the rounding of writing a pose and reading it
// back through the parents, not a move by other code.
constexpr float kPositionTolerance = 1e-4f;
constexpr float kRotationTolerance = 1e-3f;  // degrees

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

BodyRecord::BodyRecord(b2World& world, SceneObject& object, PhysicsBody* component, float unitsPerMetre)
    : world_(world), object_(object), component_(component), unitsPerMetre_(unitsPerMetre) {
    b2BodyDef def;
    def.type = component != nullptr ? ToB2(component->Type()) : b2_staticBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_.CreateBody(&def);
    PlaceBodyAtObject();
    ApplySettings();
}

BodyRecord::~BodyRecord() { world_.DestroyBody(body_); }

void BodyRecord::ApplySettings() {
    if (component_ == nullptr)
        return;
    body_->SetType(ToB2(component_->Type()));
    body_->SetGravityScale(component_->IsFrozen() ? 0.0f : component_->GravityScale());
    body_->SetLinearDamping(component_->LinearDrag());
    body_->SetAngularDamping(component_->AngularDrag());
    ApplyMass();
    if (component_->IsFrozen()) {
        body_->SetLinearVelocity({0.0f, 0.0f});
        body_->SetAngularVelocity(0.0f);
    }
}

void BodyRecord::ApplyMass() {
    if (component_ == nullptr || body_->GetType() != b2_dynamicBody)
        return;
    // Box2D weighs the shapes at their density; the body keeps its own mass,
    // and the shapes only spread it for turning.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float mass = component_->Mass();
    if (colliders_.empty() || data.mass <= 0.0f) {
        data.center.SetZero();
        data.I = 0.5f * mass * kBareBodyRadius * kBareBodyRadius;
    } else {
        data.I *= mass / data.mass;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

void BodyRecord::Attach(Collider& collider, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = collider.IsTrigger();
    def.density = 1.0f;  // the body's own mass replaces what the density gives
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    colliders_.emplace_back(&collider, body_->CreateFixture(&def));
    collider.attachedTo_ = this;
    ApplyMass();
}

void BodyRecord::Detach(Collider& collider) {
    const auto it = std::find_if(colliders_.begin(), colliders_.end(),
                                 [&](const auto& attached) { return attached.first == &collider; });
    if (it == colliders_.end())
        return;
    body_->DestroyFixture(it->second);
    colliders_.erase(it);
    collider.attachedTo_ = nullptr;
    ApplyMass();
}

void BodyRecord::PlaceBodyAtObject() {
    writtenPosition_ = Flat(object_.WorldPosition());
    writtenRotation_ = object_.WorldRotation();
    body_->SetTransform(physics::ToB2(writtenPosition_ * (1.0f / unitsPerMetre_)), ToRadians(writtenRotation_));
    body_->SetAwake(true);
}

bool BodyRecord::ObjectMovedSinceWritten() const {
    const Vec2 now = Flat(object_.WorldPosition());
    const float reach = kPositionTolerance * std::max({1.0f, std::abs(now.x), std::abs(now.y)});
    return std::abs(now.x - writtenPosition_.x) > reach || std::abs(now.y - writtenPosition_.y) > reach ||
           std::abs(object_.WorldRotation() - writtenRotation_) > kRotationTolerance;
}

void BodyRecord::BeforeStep(float seconds) {
    if (ObjectMovedSinceWritten())
        PlaceBodyAtObject();
    if (moving_) {
        body_->SetLinearVelocity((1.0f / seconds) * (moveTarget_ - body_->GetPosition()));
        body_->SetAngularVelocity(0.0f);
    }
}

void BodyRecord::AfterStep() {
    if (moving_) {
        // Box2D caps a step's travel; a faster move ends with a jump to its target.
        if (b2DistanceSquared(body_->GetPosition(), moveTarget_) > 0.0f)
            body_->SetTransform(moveTarget_, body_->GetAngle());
        body_->SetLinearVelocity({0.0f, 0.0f});
        moving_ = false;
    }
    const bool frozen = component_ != nullptr && component_->IsFrozen();
    if (frozen) {
        // Held where its object is, whatever pushed it during the step.
        body_->SetTransform(physics::ToB2(writtenPosition_ * (1.0f / unitsPerMetre_)), ToRadians(writtenRotation_));
        body_->SetLinearVelocity({0.0f, 0.0f});
        body_->SetAngularVelocity(0.0f);
        return;
    }
    if (body_->GetType() == b2_staticBody)
        return;
    LimitSpin();
    const Vec2 position = FromB2(body_->GetPosition()) * unitsPerMetre_;
    object_.SetWorldPose({position.x, position.y, object_.WorldPosition().z}, ToDegrees(body_->GetAngle()));
    // Read back through the parents, so that only a real move shows as one.
    writtenPosition_ = Flat(object_.WorldPosition());
    writtenRotation_ = object_.WorldRotation();
}

void BodyRecord::LimitSpin() {
    const float limit = component_ != nullptr ? ToRadians(component_->MaxAngularVelocity()) : 0.0f;
    const float spin = body_->GetAngularVelocity();
    if (limit > 0.0f && std::abs(spin) > limit)
        body_->SetAngularVelocity(std::copysign(limit, spin));
}

void BodyRecord::SetMoveTarget(Vec2 metres) {
    moveTarget_ = physics::ToB2(metres);
    moving_ = true;
    body_->SetAwake(true);
}

void BodyRecord::Freeze() { ApplySettings(); }

void BodyRecord::Release(Vec2 velocity, float radiansPerSecond) {
    ApplySettings();
    body_->SetLinearVelocity(physics::ToB2(velocity));
    body_->SetAngularVelocity(radiansPerSecond);
    body_->SetAwake(true);
}

}  // namespace engine::physics
