#pragma once

#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

// Where a scene object sits relative to its parent.
//
// Interface objects also carry a rectangle. Their anchors and pivot sit at the
// centre of the parent's rectangle, so the anchored position is simply the x and
// y of the local position; keeping one copy means a move tween and a layout
// change can never disagree about where an object is.
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise about the view axis
    Vec2 rectSize;          // width and height of an interface object; zero otherwise

    Vec2 AnchoredPosition() const { return {localPosition.x, localPosition.y}; }
    void SetAnchoredPosition(Vec2 p) {
        localPosition.x = p.x;
        localPosition.y = p.y;
    }
};

}  // namespace engine
