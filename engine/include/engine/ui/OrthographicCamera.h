#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/render/Affine2.h"
#include "engine/ui/ScreenView.h"

namespace engine::ui {

// The view of the world objects (everything outside a canvas): centred on its
// object's position, showing `halfHeight` world units above and below the
// centre. Left at zero the half height follows the canvas, so that one world
// unit is one canvas unit and touches need no further mapping.
class OrthographicCamera : public Component {
public:
    float HalfHeight() const { return halfHeight_; }
    void SetHalfHeight(float halfHeight) { halfHeight_ = halfHeight > 0.0f ? halfHeight : 0.0f; }
    Color Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }

    render::Affine2 WorldToScreen(const ScreenView& view) const;
    Vec2 ScreenToWorld(const ScreenView& view, Vec2 pixel) const;

private:
    float PixelsPerUnit(const ScreenView& view) const;

    float halfHeight_ = 0.0f;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine::ui
