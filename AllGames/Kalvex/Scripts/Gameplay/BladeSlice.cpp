#include "Gameplay/BladeSlice.h"

#include <cmath>
#include <numbers>

#include "Gameplay/BladeSpawn.h"
#include "Utility/AllTags.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/TrailRenderer.h"

namespace Kalvex {

namespace {

float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

void SetColliderEnabled(engine::Component* collider, bool enabled) {
    if (collider != nullptr)
        collider->SetEnabled(enabled);
}

}  // namespace

void BladeSlice::OnWake() {
    // Tagged before its first contact: a blade made this frame may meet a fruit in this frame's step.
    Object().SetTag(std::string(AllTags::Blade));
    if (bladeCol == nullptr)
        bladeCol = Object().GetComponent<engine::physics::CircleCollider>();
}

void BladeSlice::StartSlicing(engine::Vec3 currentPos) {
    Object().transform.localPosition = {currentPos.x, currentPos.y, 0.0f};
    isSlicing = true;
    velocity = 0.0f;
    direction_ = {};
    // A finger put down on a fruit has not cut it: the blade cuts once it moves.
    SetCutting(false);
    if (bladeTrail != nullptr)
        bladeTrail->Clear();
    if (bladeChild != nullptr)
        bladeChild->Clear();
}

void BladeSlice::ContinueSlicing(engine::Vec3 currentPos) {
    if (!isSlicing)
        return;
    const engine::Vec3 here = Object().transform.localPosition;
    direction_ = {currentPos.x - here.x, currentPos.y - here.y, 0.0f};
    const double frame = GetRuntime().GetTime().Delta();
    const float length = Length(direction_);
    velocity = frame > 0.0 ? static_cast<float>(length / frame) : 0.0f;
    SetCutting(velocity > BladeSpawn::minSliceVelocity);
    if (length > 0.0f)
        lastMoveTime_ = GetRuntime().GetTime().Now();
    if (length > 0.0f) {
        // The edge lies along the move, reaching back over where the blade was.
        Object().transform.rotation = std::atan2(direction_.y, direction_.x) * 180.0f / std::numbers::pi_v<float>;
    }
    if (body != nullptr) {
        body->MoveTo({currentPos.x, currentPos.y});
    } else {
        Object().transform.localPosition = {currentPos.x, currentPos.y, 0.0f};
    }
}

void BladeSlice::Rest() {
    if (GetRuntime().GetTime().Now() - lastMoveTime_ >= kRestSeconds)
        SetCutting(false);
}

void BladeSlice::SetCutting(bool cutting) {
    SetColliderEnabled(bladeCol, cutting);
    SetColliderEnabled(bladeBoxCol, cutting);
}

bool BladeSlice::IsCutting() const {
    return (bladeCol != nullptr && bladeCol->IsEnabled()) || (bladeBoxCol != nullptr && bladeBoxCol->IsEnabled());
}

}  // namespace Kalvex
