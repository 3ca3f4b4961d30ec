#pragma once
// The scenes' own pictures, drawn by code into images at run time: shapes with
// anti-aliased edges (coverage from a signed distance to the outline), vertical
// gradient fills, outlines, and soft drop shadows. Sizes are in pixels.

#include <span>
#include <vector>

#include "engine/Vec2.h"
#include "engine/render/Colors.h"
#include "engine/render/Image.h"

namespace engine::render {

// How a shape is painted: a vertical gradient from `top` to `bottom` (equal for a
// flat colour) and an optional outline drawn inside the shape's edge.
struct ShapeStyle {
    Color top = kWhite;
    Color bottom = kWhite;
    Color outline = kClear;
    float outlineWidth = 0.0f;

    static ShapeStyle Solid(const Color& color) { return {color, color, kClear, 0.0f}; }
    static ShapeStyle Gradient(const Color& top, const Color& bottom) { return {top, bottom, kClear, 0.0f}; }
    ShapeStyle WithOutline(const Color& color, float width) const {
        ShapeStyle style = *this;
        style.outline = color;
        style.outlineWidth = width;
        return style;
    }
};

class ArtKit {
public:
    static Image Circle(int diameter, const ShapeStyle& style);
    // A ring whose band is `thickness` pixels wide, touching the image's edge.
    static Image Ring(int diameter, float thickness, const ShapeStyle& style);
    static Image RoundedRect(int width, int height, float radius, const ShapeStyle& style);
    // A star with `points` tips; `innerRatio` is the inner radius over the outer one.
    static Image Star(int size, int points, float innerRatio, const ShapeStyle& style);
    // An arrow pointing right: a shaft and a triangular head filling the image.
    static Image Arrow(int width, int height, const ShapeStyle& style);
    // A die showing `value` (1..6) with shaded body and pips; values outside are clamped.
    static Image DiceFace(int size, int value, const Color& body, const Color& pip);

    // A filled polygon whose corners are given in pixels (x right, y down).
    static Image Polygon(int width, int height, std::span<const Vec2> corners, const ShapeStyle& style);
    // Polylines drawn with a round pen `penWidth` pixels wide (lettering, marks);
    // points in pixels (x right, y down). The outline, if any, rings the union.
    static Image Strokes(int width, int height, std::span<const std::vector<Vec2>> lines, float penWidth,
                         const ShapeStyle& style);

    static Image LinearGradient(int width, int height, const Color& top, const Color& bottom);
    static Image RadialGradient(int diameter, const Color& center, const Color& edge);

    // The shape's silhouette blurred by `blurRadius`, in `color`; the result is
    // larger than `shape` by `blurRadius` * 2 on each axis (centred on it).
    static Image SoftShadow(const Image& shape, int blurRadius, const Color& color);
    // `shape` over its soft shadow moved by (offsetX, offsetY), on a canvas big enough for both.
    static Image WithShadow(const Image& shape, int blurRadius, int offsetX, int offsetY, const Color& color);
};

}  // namespace engine::render
