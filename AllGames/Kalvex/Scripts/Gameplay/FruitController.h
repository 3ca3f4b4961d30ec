#pragma once
// A thrown fruit: the number of its kind (what the server calls it), the spawn
// point that threw it, and the vertical speed it had when a pause froze it. It
// spins while it flies. A live blade that meets it hands it to the cut
// collector and splits it: the whole picture goes, the two halves fly apart
// from where it was with its speed, the juice bursts and the splash is asked
// for. A fruit is cut at most once. One that falls into a removal wall uncut
// while play is live is a miss, reported once, with its marker where it left.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Vec3.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioClip;
}  // namespace audio
namespace physics {
class CircleCollider;
class PhysicsBody;
}  // namespace physics
namespace ui {
class ParticleEffect;
}
}  // namespace engine

namespace Kalvex {

class FruitController : public engine::Component {
public:
    // A steady spin about the screen axis, every physics step.
    static constexpr float kSpinTorque = 7.0f;
    // The cut's angle is the blade's direction turned a quarter, so the halves part across the stroke.
    static constexpr float kCutAngleOffsetDegrees = 90.0f;
    // Impulses (N·s) that send the halves apart: one up and to the left, the other up and to the right.
    static constexpr float kHalfSidewaysImpulse = 3.0f;
    static constexpr float kHalfUpwardImpulse = 3.0f;
    // The halves' spin ranges, opposite ways (degrees a second, drawn every step).
    static constexpr int kHalfSpinMin = 90;
    static constexpr int kHalfSpinMax = 360;
    // The miss marker stands this far above the wall the fruit fell into, and goes after this long.
    static constexpr float kMissCrossHeight = 4.5f;
    static constexpr double kMissCrossSeconds = 0.8;

    std::int32_t myIndex = 0;
    engine::SceneObject* fruitOrigin = nullptr;
    float velocityY = 0.0f;

    // --- template links ---
    engine::SceneObject* wholeFruit = nullptr;
    // Parent of the two halves, hidden until the cut.
    engine::SceneObject* slicedFruit = nullptr;
    engine::ui::ParticleEffect* juice = nullptr;
    // Played on the effects channel at the cut.
    std::shared_ptr<engine::audio::AudioClip> fruitCutSoundEffect;
    engine::Color color;
    // Swaps which half flies left.
    bool isOppositeRotation = false;
    engine::ObjectTemplate missCross;

    // Found when the fruit starts.
    engine::physics::PhysicsBody* fruitRigidBody = nullptr;
    engine::physics::CircleCollider* fruitCol = nullptr;
    std::array<engine::physics::PhysicsBody*, 2> slices{};

    // Splits the fruit: `direction` is the blade's last move, `position` the blade's place.
    void SliceFruit(engine::Vec3 direction, engine::Vec3 position, float force = 0.0f);
    void ForceToFruit(engine::physics::PhysicsBody& R1, engine::physics::PhysicsBody& R2);

    bool IsCut() const { return isCut_; }
    bool IsMissed() const { return isMissed_; }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::SceneObject& other) override;

private:
    void FindParts();
    void BladeContact(engine::SceneObject& blade);
    void FellOut(engine::SceneObject& wall);

    bool isCut_ = false;
    bool isMissed_ = false;
};

}  // namespace Kalvex
