#pragma once
// A thrown fruit: the number of its kind (what the server calls it), the spawn
// point that threw it, and the vertical speed it had when a pause froze it.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

class FruitController : public engine::Component {
public:
    std::int32_t myIndex = 0;
    engine::SceneObject* fruitOrigin = nullptr;
    float velocityY = 0.0f;
};

}  // namespace Kalvex
