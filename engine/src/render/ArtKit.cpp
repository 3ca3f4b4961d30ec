#include "engine/render/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/SignedDistance.h"

namespace engine::render {

namespace {

constexpr auto Length = &SignedDistance::Length;
constexpr auto Coverage = &SignedDistance::Coverage;

// Paints every pixel of `image` by the signed distance `sdf(x, y)` (negative inside).
template <typename Sdf>
void PaintShape(Image& image, const ShapeStyle& style, Sdf sdf) {
    const int h = image.Height();
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        const Color fill = Lerp(style.top, style.bottom, t);
        for (int x = 0; x < image.Width(); ++x) {
            const float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float inside = Coverage(d);
            if (inside <= 0.0f)
                continue;
            image.Blend(x, y, fill, inside);
            if (style.outlineWidth > 0.0f) {
                // The outline band lies between the edge and outlineWidth inside it.
                const float band = Coverage(std::abs(d + style.outlineWidth * 0.5f) - style.outlineWidth * 0.5f);
                image.Blend(x, y, style.outline, std::min(band, inside));
            }
        }
    }
}

template <typename Sdf>
Image DrawShape(int width, int height, const ShapeStyle& style, Sdf sdf) {
    Image image(std::max(0, width), std::max(0, height));
    PaintShape(image, style, sdf);
    return image;
}

// One pass of a box blur on a single channel, along rows (stride 1) or columns.
void BoxBlur(std::vector<float>& values, int width, int height, int radius, bool alongRows) {
    std::vector<float> line;
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    line.resize(static_cast<std::size_t>(length));
    auto at = [&](int lineIndex, int i) -> float& {
        const int x = alongRows ? i : lineIndex;
        const int y = alongRows ? lineIndex : i;
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? at(l, i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum * scale;
            const int add = i + radius + 1;
            const int drop = i - radius;
            if (add < length)
                sum += at(l, add);
            if (drop >= 0)
                sum -= at(l, drop);
        }
        for (int i = 0; i < length; ++i)
            at(l, i) = line[static_cast<std::size_t>(i)];
    }
}

// Pip centres of a die face, in units of the face size.
std::vector<Vec2> PipCentres(int value) {
    constexpr float lo = 0.27f;
    constexpr float mid = 0.5f;
    constexpr float hi = 0.73f;
    switch (value) {
        case 1:
            return {{mid, mid}};
        case 2:
            return {{lo, lo}, {hi, hi}};
        case 3:
            return {{lo, lo}, {mid, mid}, {hi, hi}};
        case 4:
            return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        case 5:
            return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
        default:
            return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
    }
}

Color Shade(const Color& color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

}  // namespace

Image ArtKit::Circle(int diameter, const ShapeStyle& style) {
    const float r = static_cast<float>(diameter) * 0.5f;
    return DrawShape(diameter, diameter, style, [r](float x, float y) { return Length(x - r, y - r) - r; });
}

Image ArtKit::Ring(int diameter, float thickness, const ShapeStyle& style) {
    const float r = static_cast<float>(diameter) * 0.5f;
    const float half = thickness * 0.5f;
    return DrawShape(diameter, diameter, style,
                     [=](float x, float y) { return std::abs(Length(x - r, y - r) - (r - half)) - half; });
}

Image ArtKit::RoundedRect(int width, int height, float radius, const ShapeStyle& style) {
    const float hw = static_cast<float>(width) * 0.5f;
    const float hh = static_cast<float>(height) * 0.5f;
    return DrawShape(width, height, style, [=](float x, float y) {
        return SignedDistance::RoundedBox(x, y, {hw, hh}, hw, hh, radius);
    });
}

Image ArtKit::Star(int size, int points, float innerRatio, const ShapeStyle& style) {
    points = std::max(3, points);
    const float outer = static_cast<float>(size) * 0.5f;
    const float inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Start at the top tip, going round clockwise on screen.
        const float angle = -std::numbers::pi_v<float> / 2.0f +
                            std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        const float radius = (i % 2 == 0) ? outer : inner;
        poly.push_back({outer + std::cos(angle) * radius, outer + std::sin(angle) * radius});
    }
    return DrawShape(size, size, style, [&](float x, float y) { return SignedDistance::Polygon(poly, x, y); });
}

Image ArtKit::Arrow(int width, int height, const ShapeStyle& style) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float headStart = w * 0.55f;
    const float shaftTop = h * 0.32f;
    const float shaftBottom = h * 0.68f;
    const std::vector<Vec2> poly = {{0.0f, shaftTop}, {headStart, shaftTop},    {headStart, 0.0f},  {w, h * 0.5f},
                                    {headStart, h},   {headStart, shaftBottom}, {0.0f, shaftBottom}};
    return DrawShape(width, height, style, [&](float x, float y) { return SignedDistance::Polygon(poly, x, y); });
}

Image ArtKit::Polygon(int width, int height, std::span<const Vec2> corners, const ShapeStyle& style) {
    if (corners.size() < 3)
        return Image(std::max(0, width), std::max(0, height));
    return DrawShape(width, height, style, [&](float x, float y) { return SignedDistance::Polygon(corners, x, y); });
}

Image ArtKit::Strokes(int width, int height, std::span<const std::vector<Vec2>> lines, float penWidth,
                      const ShapeStyle& style) {
    const float radius = std::max(0.5f, penWidth * 0.5f);
    return DrawShape(width, height, style, [&](float x, float y) {
        float best = 1e30f;
        for (const std::vector<Vec2>& line : lines) {
            if (line.size() == 1)
                best = std::min(best, Length(x - line[0].x, y - line[0].y));
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const Vec2 a = line[i];
                const float ex = line[i + 1].x - a.x;
                const float ey = line[i + 1].y - a.y;
                const float lengthSquared = ex * ex + ey * ey;
                const float t = lengthSquared > 0.0f
                                    ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / lengthSquared, 0.0f, 1.0f)
                                    : 0.0f;
                best = std::min(best, Length(x - a.x - ex * t, y - a.y - ey * t));
            }
        }
        return best - radius;
    });
}

Image ArtKit::DiceFace(int size, int value, const Color& body, const Color& pip) {
    value = std::clamp(value, 1, 6);
    const float s = static_cast<float>(size);
    const float radius = s * 0.18f;
    // Body: light from the top, a darker rim, then a bright inner face for a bevel.
    Image image = RoundedRect(
        size, size, radius, ShapeStyle::Gradient(body, Shade(body, 0.78f)).WithOutline(Shade(body, 0.6f), s * 0.025f));
    const float inset = s * 0.07f;
    const float half = s * 0.5f;
    PaintShape(image, ShapeStyle::Gradient(Shade(body, 1.08f), Shade(body, 0.9f)), [=](float x, float y) {
        return SignedDistance::RoundedBox(x, y, {half, half - s * 0.015f}, half - inset, half - inset, radius * 0.75f);
    });
    const float pipRadius = s * 0.085f;
    for (const Vec2& centre : PipCentres(value)) {
        const float cx = centre.x * s;
        const float cy = centre.y * s;
        // A dimple: a darker pip with a lighter lower rim.
        PaintShape(image, ShapeStyle::Solid(WithAlpha(Shade(body, 0.98f), 0.9f)),
                   [=](float x, float y) { return Length(x - cx, y - cy - pipRadius * 0.12f) - pipRadius * 1.08f; });
        PaintShape(image, ShapeStyle::Gradient(Shade(pip, 0.7f), pip),
                   [=](float x, float y) { return Length(x - cx, y - cy) - pipRadius; });
    }
    return image;
}

Image ArtKit::LinearGradient(int width, int height, const Color& top, const Color& bottom) {
    Image image(std::max(0, width), std::max(0, height));
    for (int y = 0; y < image.Height(); ++y) {
        const float t = image.Height() > 1 ? static_cast<float>(y) / static_cast<float>(image.Height() - 1) : 0.0f;
        const Rgba8 pixel = ToRgba8(Lerp(top, bottom, t));
        for (int x = 0; x < image.Width(); ++x)
            image.Set(x, y, pixel);
    }
    return image;
}

Image ArtKit::RadialGradient(int diameter, const Color& center, const Color& edge) {
    Image image(std::max(0, diameter), std::max(0, diameter));
    const float r = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float d = Length(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float t = std::clamp(d / r, 0.0f, 1.0f);
            Color c = Lerp(center, edge, t);
            c.a *= Coverage(d - r);
            image.Set(x, y, ToRgba8(c));
        }
    }
    return image;
}

Image ArtKit::SoftShadow(const Image& shape, int blurRadius, const Color& color) {
    blurRadius = std::max(0, blurRadius);
    const int pad = blurRadius;
    const int w = shape.Width() + pad * 2;
    const int h = shape.Height() + pad * 2;
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
    for (int y = 0; y < shape.Height(); ++y) {
        for (int x = 0; x < shape.Width(); ++x) {
            alpha[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x + pad)] =
                shape.At(x, y).a / 255.0f;
        }
    }
    // Three box blurs of a third of the radius come close to a Gaussian.
    const int passRadius = std::max(1, blurRadius / 3);
    if (blurRadius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            BoxBlur(alpha, w, h, passRadius, true);
            BoxBlur(alpha, w, h, passRadius, false);
        }
    }
    Image shadow(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a =
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            shadow.Set(x, y, ToRgba8(WithAlpha(color, color.a * a)));
        }
    }
    return shadow;
}

Image ArtKit::WithShadow(const Image& shape, int blurRadius, int offsetX, int offsetY, const Color& color) {
    const Image shadow = SoftShadow(shape, blurRadius, color);
    const int pad = std::max(0, blurRadius);
    const int left = std::max(pad - offsetX, pad);
    const int top = std::max(pad - offsetY, pad);
    const int right = std::max(pad + offsetX, pad);
    const int bottom = std::max(pad + offsetY, pad);
    Image result(shape.Width() + left + right, shape.Height() + top + bottom);
    result.Composite(shadow, left - pad + offsetX, top - pad + offsetY);
    result.Composite(shape, left, top);
    return result;
}

}  // namespace engine::render
