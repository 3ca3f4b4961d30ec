#pragma once

#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

// The drawing order of the interface, as the runtime's drawing-order hook:
// world objects first, then canvas layers by sorting order, each in hierarchy
// order. A layer is a root canvas or a nested canvas that overrides sorting.
// Objects under a disabled canvas are taken out: they neither draw nor catch
// touches.
class CanvasOrdering {
public:
    static void Apply(std::vector<SceneObject*>& objects);
    // The canvas an object draws with (itself or its nearest ancestor canvas), or null.
    static Canvas* CanvasOf(const SceneObject& object);
    // The layer an object draws in: its innermost canvas that overrides
    // sorting, else its outermost canvas; null for a world object.
    static const Canvas* LayerOf(const SceneObject& object);
};

}  // namespace engine::ui
