#pragma once
// The fruit game's loading splash: a bar that fills over 5 s with the share
// counted 0 to 100 beside it; when it is full, the loading screen's bar gives
// way to its dashboard (the best score and the connection under way). It
// lives on the loading panel, so the match's own screens replace it as soon
// as the server seats the player, whether or not the bar is full.

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kalvex {

class Splashscreen : public engine::Component {
public:
    static constexpr double kFillSeconds = 5.0;

    // --- scene links ---
    // The bar's fill: scaled across from its left edge, `sliderWidth` canvas units when full.
    engine::ui::Image* slider = nullptr;
    float sliderWidth = 0.0f;
    engine::ui::Text* percentageText = nullptr;
    engine::SceneObject* fillLoaderScreen = nullptr;
    engine::SceneObject* deshBoardScreen = nullptr;

    float SliderValue() const { return value_; }
    void SetSliderValue(float value);

protected:
    void OnStart() override;

private:
    float value_ = 0.0f;
};

}  // namespace Kalvex
