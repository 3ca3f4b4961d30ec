#pragma once
// The fruit scene's own pictures, drawn with the art kit at run time. Sizes
// are in pixels (the scene draws at half its canvas size).

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace Kalvex {

class KalvexArt {
public:
    // A wooden dojo wall: vertical planks with grain, a roof beam with paper
    // lanterns, and a tatami floor along the bottom.
    static engine::render::Image DojoBackdrop(int width, int height);
    // A placeholder avatar: a figure on a coloured disc.
    static engine::render::Image Avatar(int size, engine::Color disc);
    // A miss mark: an outlined cross, grey while unused and red once used.
    static engine::render::Image MissMark(int size, bool used);
    // A card for panels and the header: dark glass with a warm rim.
    static engine::render::Image Card(int width, int height, float radius);
    // The round "VS" badge between the two players.
    static engine::render::Image VersusBadge(int size);
    // A soft round light.
    static engine::render::Image Glow(int size, engine::Color color);
    // A ring arc for the loading spinner.
    static engine::render::Image SpinnerArc(int size);
};

}  // namespace Kalvex
