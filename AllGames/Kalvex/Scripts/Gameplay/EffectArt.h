#pragma once
// The pictures of the interface's effects, drawn by code: juice splashes in
// white (each splash is tinted with its fruit's colour when it lands) and the
// bursts behind the combo pictures, one look per combo size.

#include "engine/render/Image.h"

namespace Kalvex {

class EffectArt {
public:
    static constexpr int kSplashShapeCount = 6;

    // Splash shape `shape` (0 .. kSplashShapeCount - 1); shapes 1, 2 and 5 have drips.
    static engine::render::Image Splash(int size, int shape);
    // The burst behind a combo of `comboSize` fruits: bigger combos burn hotter and spikier.
    static engine::render::Image ComboBurst(int size, int comboSize);
};

}  // namespace Kalvex
