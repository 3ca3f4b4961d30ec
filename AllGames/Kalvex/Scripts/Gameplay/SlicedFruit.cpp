#include "Gameplay/SlicedFruit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

namespace {

// A half seen edge-on would vanish; it never narrows below this share of its width.
constexpr float kNarrowestShare = 0.25f;

}  // namespace

void SlicedFruit::OnWake() { Object().SetTag("Sliced"); }

void SlicedFruit::OnStart() {
    if (fruitRigidBody == nullptr)
        fruitRigidBody = Object().GetComponent<engine::physics::PhysicsBody>();
    if (picture == nullptr)
        picture = Object().GetComponent<engine::ui::WorldSprite>();
    if (fruitRigidBody != nullptr)
        fruitRigidBody->SetAngularDrag(kAngularDrag);
    if (picture != nullptr)
        pictureWidth_ = picture->Size().x;
}

void SlicedFruit::SetSpinRange(int from, int to) {
    minValue = std::min(from, to);
    maxValue = std::max(from, to);
}

void SlicedFruit::OnFixedUpdate() {
    if (fruitRigidBody == nullptr || fruitRigidBody->IsFrozen() || (minValue == 0 && maxValue == 0))
        return;
    std::uniform_int_distribution<int> pick(minValue, maxValue);
    y = static_cast<float>(pick(random_)) * static_cast<float>(GetRuntime().GetTime().FixedStep());
    // Each half turns its own way about the screen axis, and tumbles by y about the vertical one.
    fruitRigidBody->AddTorque(y < 0.0f ? -kScreenTorque : kScreenTorque);
    tumble_ += y;
    if (picture != nullptr && pictureWidth_ > 0.0f) {
        const float share = std::max(kNarrowestShare, std::abs(std::cos(tumble_ * std::numbers::pi_v<float> / 180.0f)));
        picture->SetSize({pictureWidth_ * share, picture->Size().y});
    }
}

}  // namespace Kalvex
