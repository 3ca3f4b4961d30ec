#pragma once
// One half of a cut fruit. It spins by a random amount from its range every
// physics step, slowed by a strong angular drag so that the spin stays lively
// but bounded; the turn about the vertical axis that a half of a real fruit
// shows as it tumbles is drawn as its picture narrowing and widening.

#include <random>

#include "engine/Component.h"

namespace engine {
namespace physics {
class PhysicsBody;
}
namespace ui {
class WorldSprite;
}
}  // namespace engine

namespace Kalvex {

class SlicedFruit : public engine::Component {
public:
    static constexpr float kAngularDrag = 5.0f;
    // The steady torque about the screen axis (N·m), every step.
    static constexpr float kScreenTorque = 1.0f;

    // Degrees a second; negative ranges spin the other way.
    int minValue = 0;
    int maxValue = 0;
    engine::physics::PhysicsBody* fruitRigidBody = nullptr;
    engine::ui::WorldSprite* picture = nullptr;
    // The last spin step (degrees).
    float y = 0.0f;

    void SetSpinRange(int from, int to);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    float tumble_ = 0.0f;  // degrees about the vertical axis
    float pictureWidth_ = 0.0f;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace Kalvex
