#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vec2 reference) {
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        Log::Warning("CanvasScaler", "reference resolution must be positive; kept the old one");
        return;
    }
    reference_ = reference;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

float CanvasScaler::ScaleFactor(render::PixelSize screen) const { return ScaleFactor(screen, reference_, match_); }

float CanvasScaler::ScaleFactor(render::PixelSize screen, Vec2 reference, float match) {
    if (screen.width <= 0 || screen.height <= 0)
        return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screen.width) / reference.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
