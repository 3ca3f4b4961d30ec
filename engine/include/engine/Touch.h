#pragma once

#include "engine/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger during one frame.
struct Touch {
    int fingerId = 0;
    Vec2 position;  // world units
    Vec2 delta;     // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
