#pragma once
// One finger on the play area: the blade that follows it, where its last move
// started and ended, and the fruits it cut. The fruits are kept for identity
// only and never read through: a cut fruit may be gone by the next frame.

#include <cstdint>
#include <vector>

#include "engine/Vec3.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

class TouchLocations {
public:
    TouchLocations(std::int32_t fingerId, engine::SceneObject* bladeObject) : blade(bladeObject), fingerID(fingerId) {}

    std::vector<const engine::SceneObject*> fruitNumbers;
    engine::SceneObject* blade = nullptr;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    std::int32_t fingerID = 0;
    // World length of the last move.
    float distance = 0.0f;
};

}  // namespace Kalvex
