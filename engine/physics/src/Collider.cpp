/*
 * Registers a collider with its runtime's shared physics world while it is enabled, and marks it
 * there as changed when a setting is altered.
 */
#include "engine/physics/Collider.h"

#include "Box2dWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

Collider::~Collider() {
    if (world_ != nullptr)
        world_->box2d_->RemoveCollider(*this);
}

void Collider::OnEnabled() {
    world_ = PhysicsWorld::Shared(GetRuntime());
    world_->box2d_->AddCollider(*this, world_->WorldUnitsPerMetre());
}

// world_ stays set here, so the destructor calls RemoveCollider again and the setters still call
// MarkChanged while disabled.
void Collider::OnDisabled() {
    if (world_ != nullptr)
        world_->box2d_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_ != nullptr)
        world_->box2d_->MarkChanged(*this);
}

}  // namespace engine::physics
