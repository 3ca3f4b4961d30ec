/*
 * Starts two tweens of equal length, one for the bar and one for the percentage; when the second
 * ends, fillLoaderScreen gives way to deshBoardScreen.
 */
#include "Gameplay/Splashscreen.h"

#include <cmath>
#include <string>

#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

void Splashscreen::SetSliderValue(float value) {
    value_ = value;
    if (slider == nullptr)
        return;
    // The fill grows from the bar's left edge.
    engine::SceneObject& fill = slider->Object();
    fill.transform.localScale.x = value;
    // Scaling about the centre trims both ends, so the fill moves left by half of what it lost:
    // width 400 at 0.25 gives x = -150, spanning -200 to -100.
    fill.transform.localPosition.x = -sliderWidth * 0.5f * (1.0f - value);
}

void Splashscreen::OnStart() {
    auto& tweens = GetRuntime().GetTweens();
    SetSliderValue(value_);
    // Starting from 0, the eased bar is only about 7% full at a quarter of the time, when the
    // count reads 25.
    tweens.Value(Object(), value_, 1.0f, kFillSeconds, [this](float value) { SetSliderValue(value); })
        .SetEase(engine::Ease::InOutCirc);
    // The count shows the share of the fill's time gone by.
    tweens
        .Value(Object(), 0.0f, 1.0f, kFillSeconds,
               [this](float share) {
                   if (percentageText != nullptr)
                       percentageText->SetText(std::to_string(static_cast<int>(std::lround(share * 100.0f))));
               })
        .OnComplete([this] {
            if (fillLoaderScreen != nullptr)
                fillLoaderScreen->SetActive(false);
            if (deshBoardScreen != nullptr)
                deshBoardScreen->SetActive(true);
        });
}

}  // namespace Kalvex
