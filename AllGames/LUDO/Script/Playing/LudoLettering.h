#pragma once
// Capital lettering drawn with the art kit's round pen, for words that are
// part of a picture (the result board's win, loss and tie labels in English
// and French), where a text widget cannot go because the picture itself is
// what the language switch swaps. Glyphs: A D E G I L N O P R S T U W, É and
// the space; any other character leaves a space's gap.

#include <string_view>

#include "engine/render/ArtKit.h"
#include "engine/render/Image.h"

namespace LudoClassic {

class LudoLettering {
public:
    // The pen's width as a share of the capital height.
    static constexpr float kPen = 0.3f;

    // The word in capitals `capHeight` pixels tall, painted with `style`
    // (its outline rings the letters), on a picture just large enough for it.
    static engine::render::Image Word(std::string_view utf8, int capHeight, const engine::render::ShapeStyle& style);
    // The width of `Word` for a capital height of 1.
    static float WidthInCaps(std::string_view utf8);
};

}  // namespace LudoClassic
