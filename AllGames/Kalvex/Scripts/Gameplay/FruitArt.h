#pragma once
// The thrown objects' pictures, drawn with the art kit at run time: every
// kind of the shared kinds list whole, its cut face (the picture of each
// half), and its juice colour. Sizes are in pixels.

#include <string_view>

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace Kalvex {

class FruitArt {
public:
    // The kind as it flies: an apple, a banana, ... or the bomb with its fuse.
    static engine::render::Image Whole(std::string_view kind, int size);
    // One half after the cut, its flesh facing the viewer.
    static engine::render::Image Half(std::string_view kind, int size);
    static engine::Color Juice(std::string_view kind);
    // A juice drop, white so that its particle effect tints it with the juice colour.
    static engine::render::Image Drop(int size);
    // One ray of a bomb's explosion: a wedge of hot light, narrow at its left
    // end (the bomb) and widening and fading to the right.
    static engine::render::Image ExplosionRay(int width, int height);
};

}  // namespace Kalvex
