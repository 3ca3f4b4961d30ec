#pragma once
// The host bridge's own pictures, drawn with the art kit: backdrops and the
// emblems of the games. Sizes are in pixels.

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace MGPSDK {

class GameArt {
public:
    static engine::render::Image Backdrop(engine::Color top, engine::Color bottom);
    // A soft round glow, for light behind an emblem.
    static engine::render::Image Glow(int diameter, engine::Color color);
    // A small Ludo board: four coloured yards around a starred centre.
    static engine::render::Image LudoBoard(int size);
    // A watermelon half with a slash of light across it.
    static engine::render::Image Watermelon(int size);
    static engine::render::Image Die(int size, int value);
    // A Ludo token: a glossy disc in its colour with a white rim.
    static engine::render::Image Token(int size, engine::Color color);
};

}  // namespace MGPSDK
