#pragma once
// A thrown fruit: the number of its kind (what the server calls it), the spawn
// point that threw it, and the vertical speed it had when a pause froze it. It
// spins while it flies, and reports a miss when it falls past the bottom edge
// uncut while play is live.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

class FruitController : public engine::Component {
public:
    // A steady spin about the screen axis, every physics step.
    static constexpr float kSpinTorque = 7.0f;

    std::int32_t myIndex = 0;
    engine::SceneObject* fruitOrigin = nullptr;
    float velocityY = 0.0f;

protected:
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::SceneObject& other) override;
};

}  // namespace Kalvex
