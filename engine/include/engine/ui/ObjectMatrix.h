#pragma once

#include "engine/SceneObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/MeshBuilder.h"

namespace engine::ui {

// The transforms of a scene object as matrices: its local position, rotation and
// scale relative to its parent, and the product of those up to the world.
class ObjectMatrix {
public:
    static render::Affine2 Local(const Transform& transform);
    static render::Affine2 World(const SceneObject& object);
    // The object's rectangle in its own frame, centred on its origin.
    static render::LocalRect Rect(const SceneObject& object);
    // Uniform scale of a matrix (the mean of its axes' lengths): how many output
    // pixels one unit of the object covers.
    static float ScaleOf(const render::Affine2& matrix);
};

}  // namespace engine::ui
