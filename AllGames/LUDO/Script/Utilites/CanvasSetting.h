#pragma once

#include "engine/Component.h"
#include "engine/render/Renderer.h"

namespace engine::ui {
class CanvasScaler;
}

namespace LudoClassic {

// Fits the Ludo interface to the screen's shape: on screens squatter than
// 16:9 (tablets) the canvas matches the height, so that nothing is cut at the
// top or bottom; on 16:9 and taller phones it matches the width.
class CanvasSetting : public engine::Component {
public:
    // 16 / 9 in single precision, the ratio from which the width is matched.
    static constexpr float kPhoneRatio = 16.0f / 9.0f;
    static constexpr float kMatchHeight = 1.0f;
    static constexpr float kMatchWidth = 0.0f;

    // The canvas scaler on the same object (found at start when not wired).
    engine::ui::CanvasScaler* canvasScaler = nullptr;

    void SetMatchRatio();
    // The width-or-height match for a screen of `screen` pixels.
    static float MatchFor(engine::render::PixelSize screen);

protected:
    void OnStart() override { SetMatchRatio(); }
};

}  // namespace LudoClassic
