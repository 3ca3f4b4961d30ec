#pragma once
// The result board's and the tie breaker's pictures, drawn with the art kit
// at the size they show on a 540 x 960 screen (sizes in pixels): the winner's
// crown, the win/loss label ribbons with their word, the rows' backgrounds,
// the banners and the confetti.

#include <string_view>

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace LudoClassic {

class LudoResultArt {
public:
    static engine::render::Image Crown(int width, int height);
    // A ribbon in two colours with `word` lettered across it; an empty word
    // gives the bare ribbon.
    static engine::render::Image LabelRibbon(std::string_view word, int width, int height, engine::Color top,
                                             engine::Color bottom);
    // A rounded card with a soft shadow, in a vertical gradient.
    static engine::render::Image Card(int width, int height, float radius, engine::Color top, engine::Color bottom,
                                      engine::Color outline);
    // One piece of confetti: a small four-pointed star, white to be tinted.
    static engine::render::Image Confetti(int size);
};

}  // namespace LudoClassic
