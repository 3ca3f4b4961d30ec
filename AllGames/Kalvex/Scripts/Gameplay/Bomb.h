#pragma once
// A thrown bomb: the number of its kind, the spawn point that threw it, the
// vertical speed it had when a pause froze it, and its fuse sound. It spins
// while it flies. A live blade that touches it ends the player's game: play
// stops being live, the blade goes, the bomb stops where it was and explodes
// (the spawner's rays and shake), and 0.21 s later the strike goes to the
// server as a cut of the bomb alone. It is struck at most once.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioSource;
}
namespace physics {
class CircleCollider;
class PhysicsBody;
}  // namespace physics
}  // namespace engine

namespace Kalvex {

class Bomb : public engine::Component {
public:
    static constexpr float kSpinTorque = 5.0f;
    // The strike is reported a moment after it shows.
    static constexpr double kReportDelaySeconds = 0.21;
    // The struck bomb stays through its explosion, then goes.
    static constexpr double kRemovalSeconds = 4.5;

    std::int32_t myIndex = 0;
    engine::SceneObject* bombOrigin = nullptr;
    float velocityY = 0.0f;
    engine::audio::AudioSource* fuse = nullptr;
    engine::physics::PhysicsBody* rb = nullptr;
    engine::physics::CircleCollider* collider = nullptr;

    void StopFuse();
    void PlayFuse();
    // Sends the strike: "CUT_FRUIT" with this bomb's number alone.
    void DelayEventSend();
    bool IsStruck() const { return isStruck_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::SceneObject& other) override;

private:
    void Strike(engine::SceneObject& blade);

    bool isStruck_ = false;
};

}  // namespace Kalvex
