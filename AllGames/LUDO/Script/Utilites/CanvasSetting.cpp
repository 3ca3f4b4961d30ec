/*
 * Picks the canvas scaler's match value from the screen's height divided by its width and applies
 * it when the component starts. A missing scaler is only logged.
 */
#include "LUDO/Script/Utilites/CanvasSetting.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/CanvasScaler.h"

namespace LudoClassic {

float CanvasSetting::MatchFor(engine::render::PixelSize screen) {
    // Also keeps the division below from a zero width.
    if (screen.width <= 0 || screen.height <= 0)
        return kMatchWidth;
    const float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    // 1536 x 2048 gives 1.33 and matches the height; 1080 x 1920 equals the limit and matches the
    // width.
    return ratio < kPhoneRatio ? kMatchHeight : kMatchWidth;
}

void CanvasSetting::SetMatchRatio() {
    if (canvasScaler == nullptr)
        canvasScaler = Object().GetComponent<engine::ui::CanvasScaler>();
    if (canvasScaler == nullptr) {
        engine::Log::Warning("CanvasSetting", "No canvas scaler to set");
        return;
    }
    canvasScaler->SetMatchWidthOrHeight(MatchFor(engine::platform::DeviceServices::Current().ScreenSize()));
}

}  // namespace LudoClassic
