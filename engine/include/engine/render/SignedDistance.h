#pragma once
// Signed distances in pixels from a point to a shape's outline, negative
// inside: the art kit paints with them, and so do the games' own drawings.
// Coverage turns a distance into a pixel's share of the shape, which gives
// anti-aliased edges without supersampling.

#include <span>

#include "engine/Vec2.h"

namespace engine::render {

class SignedDistance {
public:
    static float Length(float x, float y);
    // Coverage 0..1 of a pixel whose centre lies `distance` pixels outside an
    // edge: a ramp one pixel wide.
    static float Coverage(float distance);
    // A box `halfW` x `halfH` either side of `centre`, its corners rounded by
    // `radius` (at most the smaller half side).
    static float RoundedBox(float px, float py, Vec2 centre, float halfW, float halfH, float radius);
    // A simple polygon, inside by the even-odd rule.
    static float Polygon(std::span<const Vec2> corners, float px, float py);
};

}  // namespace engine::render
