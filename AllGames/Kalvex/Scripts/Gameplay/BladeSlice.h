#pragma once
// One blade: it follows its finger, remembers its last move and speed, and
// cuts only while it moves. Its round collider is the blade's tip; its box
// is the edge, reaching kEdgeLength back along the last move, so that a fast
// stroke whose tip jumps past a fruit between two physics steps still meets
// it. The edge keeps its shape and only turns: a shape made anew every frame
// would lose its overlaps before the world reports them.

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
namespace physics {
class BoxCollider;
class CircleCollider;
class PhysicsBody;
}  // namespace physics
namespace ui {
class TrailRenderer;
}
}  // namespace engine

namespace Kalvex {

class BladeSlice : public engine::Component {
public:
    // The edge's reach behind the tip and its thickness, in world units: the
    // reach is the most a blade travels in one physics step.
    static constexpr float kEdgeLength = 2.0f;
    static constexpr float kEdgeThickness = 0.3f;
    // How long a finger stays still before its blade stops cutting.
    static constexpr double kRestSeconds = 0.1;

    // --- template links ---
    engine::physics::CircleCollider* bladeCol = nullptr;
    engine::physics::BoxCollider* bladeBoxCol = nullptr;
    engine::physics::PhysicsBody* body = nullptr;
    engine::ui::TrailRenderer* bladeTrail = nullptr;
    engine::ui::TrailRenderer* bladeChild = nullptr;

    bool isSlicing = false;
    // World units a second over the last move.
    float velocity = 0.0f;

    engine::Vec3 Direction() const { return direction_; }
    void SetDirection(engine::Vec3 direction) { direction_ = direction; }

    // Puts the blade at `currentPos` with fresh trails: no streak from where it was.
    void StartSlicing(engine::Vec3 currentPos);
    void ContinueSlicing(engine::Vec3 currentPos);
    // Both colliders on or off.
    void SetCutting(bool cutting);
    // The finger did not move this frame. A finger that rests does not cut; one
    // frame without a move inside a stroke is not rest (touch reports and frames
    // do not keep step), and switching the colliders off there would drop the
    // overlaps they were about to report.
    void Rest();
    bool IsCutting() const;

protected:
    // What a blade meets decides for itself (FruitController, Bomb).
    void OnWake() override;

private:
    engine::Vec3 direction_;
    double lastMoveTime_ = 0.0;
};

}  // namespace Kalvex
