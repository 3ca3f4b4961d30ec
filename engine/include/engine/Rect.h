#pragma once

#include "engine/Vec2.h"

namespace engine {

// An axis-aligned rectangle in world units, given by its centre and size.
struct Rect {
    Vec2 center;
    Vec2 size;

    bool Contains(Vec2 p) const {
        const float halfW = size.x * 0.5f;
        const float halfH = size.y * 0.5f;
        return p.x >= center.x - halfW && p.x <= center.x + halfW && p.y >= center.y - halfH && p.y <= center.y + halfH;
    }
};

}  // namespace engine
