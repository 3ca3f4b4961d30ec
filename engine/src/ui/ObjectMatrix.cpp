/*
 * Builds 2D matrices from transforms, along with the rectangle and mean scale that drawing needs.
 */
#include "engine/ui/ObjectMatrix.h"

#include <cmath>

namespace engine::ui {

// Products apply right to left: scale first, then rotation, then translation, so a position is not
// affected by the object's own scale.
render::Affine2 ObjectMatrix::Local(const Transform& transform) {
    return render::Affine2::Translation(transform.localPosition.x, transform.localPosition.y) *
           render::Affine2::Rotation(transform.rotation) *
           render::Affine2::Scale(transform.localScale.x, transform.localScale.y);
}

render::Affine2 ObjectMatrix::World(const SceneObject& object) {
    render::Affine2 matrix = Local(object.transform);
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        // Each ancestor goes on the left, so it acts after everything below it.
        matrix = Local(parent->transform) * matrix;
    }
    return matrix;
}

render::LocalRect ObjectMatrix::Rect(const SceneObject& object) {
    const Vec2 size = object.transform.rectSize;
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// Averages both axes and ignores signs: a scale of 2 by -4 gives 3.
float ObjectMatrix::ScaleOf(const render::Affine2& m) {
    return (std::sqrt(m.a * m.a + m.b * m.b) + std::sqrt(m.c * m.c + m.d * m.d)) * 0.5f;
}

}  // namespace engine::ui
