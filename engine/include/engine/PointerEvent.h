#pragma once

#include "engine/Vec2.h"

namespace engine {

// A finger (or the mouse) touching down on an object.
struct PointerEvent {
    int fingerId = 0;
    Vec2 position;  // world units
};

}  // namespace engine
