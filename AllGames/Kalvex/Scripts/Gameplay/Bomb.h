#pragma once
// A thrown bomb: the number of its kind, the spawn point that threw it, the
// vertical speed it had when a pause froze it, and its fuse sound. It spins
// while it flies.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace Kalvex {

class Bomb : public engine::Component {
public:
    static constexpr float kSpinTorque = 5.0f;

    std::int32_t myIndex = 0;
    engine::SceneObject* bombOrigin = nullptr;
    float velocityY = 0.0f;
    engine::audio::AudioSource* fuse = nullptr;

    void StopFuse();

protected:
    void OnFixedUpdate() override;
};

}  // namespace Kalvex
