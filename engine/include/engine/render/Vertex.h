#pragma once
// One corner of a drawn triangle: position in output pixels (y down), colour that
// tints the texture, and texture coordinates 0..1.

#include "engine/render/Colors.h"

namespace engine::render {

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Rgba8 color{255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
};

}  // namespace engine::render
