#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// Scales the interface, laid out for a reference resolution, to the screen.
// The match value blends between fitting the width (0) and the height (1);
// blending happens on a logarithmic scale, so that a screen twice as wide and
// half as tall as the reference gets scale 1 at match 0.5.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 kPortraitReference{1080.0f, 1920.0f};
    static constexpr Vec2 kLandscapeReference{1920.0f, 1080.0f};

    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 reference);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Output pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactor(render::PixelSize screen) const;
    static float ScaleFactor(render::PixelSize screen, Vec2 reference, float match);

private:
    Vec2 reference_ = kPortraitReference;
    float match_ = 0.0f;
};

}  // namespace engine::ui
