#pragma once

#include "engine/Color.h"
#include "engine/render/BlendMode.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// How a line, trail, particle or text renderer draws with the material in its
// object's slot (engine/render/MaterialSlot.h): the material's colour tints
// every colour the renderer has of its own, and its shader's blend mode
// combines the result with what is below. An object without a slot, a slot
// without a material or a material without a shader draws untinted or
// alpha-blended. Read at each draw, so that a loader that replaces or re-binds
// the material changes the very next frame. The material's texture name is
// not looked up: each renderer draws its own picture.
struct MaterialStyle {
    Color tint;
    BlendMode blend = BlendMode::Alpha;

    static MaterialStyle Of(const SceneObject& object);

    Color Tinted(Color color) const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine::ui
