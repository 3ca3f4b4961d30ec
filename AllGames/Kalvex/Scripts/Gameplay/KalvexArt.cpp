/*
 * Paints the game's backdrop and interface pictures from gradients, simple shapes and per-pixel
 * blending. The backdrop is built in layers by the helpers, each covering part of the one before,
 * so the order of the calls decides what is seen. The smaller pictures stand alone, though the
 * lanterns borrow the glow. Measures mostly derive from the requested size, so that a picture
 * keeps its proportions when scaled.
 */
#include "Gameplay/KalvexArt.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/ArtKit.h"

namespace Kalvex {

namespace {

namespace render = engine::render;
using render::ArtKit;
using render::FromBytes;
using render::ShapeStyle;

constexpr int kPlankCount = 7;
constexpr unsigned kGrainSeed = 1987;  // the same wall on every run
constexpr float kBeamShare = 0.085f;
constexpr float kFloorShare = 0.16f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Alpha is mixed along with the colour. t = 0 gives a and t = 1 gives b; values outside that range
// would overshoot, so callers keep t within it.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Vertical planks in alternating warm browns, each with wavy grain lines and
// a dark seam on its left edge.
void DrawPlanks(render::Image& image, int top, int bottom) {
    // Each plank takes three draws in a fixed order: tone, phase, waves. One more draw, or another
    // order, changes the planks that follow.
    std::mt19937 random(kGrainSeed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int width = image.Width();
    const float plankWidth = static_cast<float>(width) / kPlankCount;
    const engine::Color light = FromBytes(168, 104, 58);
    const engine::Color dark = FromBytes(122, 70, 36);
    for (int p = 0; p < kPlankCount; ++p) {
        // Both edges come from the same formula, so one plank's end is exactly the next one's
        // start and rounding opens no gap between them. At width 100 the first planks span 0 to 14
        // and 14 to 28.
        const int x0 = static_cast<int>(p * plankWidth);
        const int x1 = static_cast<int>((p + 1) * plankWidth);
        const engine::Color base = Mix(light, dark, 0.25f + 0.5f * unit(random));
        const float phase = unit(random) * 6.28f;
        const float waves = 2.0f + unit(random) * 3.0f;
        for (int y = top; y < bottom; ++y) {
            const float v = static_cast<float>(y - top) / std::max(1, bottom - top);
            for (int x = x0; x < x1 && x < width; ++x) {
                const float u = static_cast<float>(x - x0) / std::max(1.0f, plankWidth);
                // The inner sine bends the grain lines sideways as v runs down the plank; `phase`
                // and `waves` make each plank bend differently.
                const float grain = std::sin((u * 9.0f + std::sin(v * waves * 6.28f + phase) * 0.9f) * 6.28f);
                // The second term is 0.10 in the middle of the plank and 0 at its edges, which
                // makes the plank look rounded. Shade thus runs from 0.04 to 0.16 in the middle,
                // and can fall below zero only near the edges, where the darker mix takes over.
                const float shade = 0.06f * grain + 0.10f * (1.0f - std::abs(u - 0.5f) * 2.0f);
                engine::Color c = Mix(base, FromBytes(255, 214, 160), Clamp01(shade));
                if (shade < 0.0f)
                    c = Mix(base, FromBytes(60, 30, 12), Clamp01(-shade * 1.6f));
                image.Set(x, y, render::ToRgba8(c));
            }
        }
        // The seam between two planks.
        for (int y = top; y < bottom; ++y) {
            for (int dx = 0; dx < 3 && x0 + dx < width; ++dx)
                image.Blend(x0 + dx, y, FromBytes(40, 20, 8), dx == 0 ? 0.85f : 0.35f);
        }
    }
}

void DrawBeam(render::Image& image, int height) {
    const auto beam = ArtKit::LinearGradient(image.Width(), height, FromBytes(92, 50, 26), FromBytes(58, 30, 14));
    image.Composite(beam, 0, 0);
    for (int x = 0; x < image.Width(); ++x) {
        // The last row of the beam is its dark edge; the two rows after it lie on the planks as a
        // fading shadow, so the planks must be drawn first.
        image.Blend(x, height - 1, FromBytes(20, 10, 4), 0.9f);
        image.Blend(x, height, FromBytes(0, 0, 0), 0.45f);
        image.Blend(x, height + 1, FromBytes(0, 0, 0), 0.2f);
    }
}

// cx and cy are the centre of the body, and size is its height. Glow, cord, body and rims go on
// from back to front. At size 60 the glow is 180 wide, the cord runs from cy - 60 to cy - 30,
// where the 45 by 60 body begins, and the rims sit on cy - 30 and cy + 30.
void DrawLantern(render::Image& image, int cx, int cy, int size) {
    const auto glow = KalvexArt::Glow(size * 3, FromBytes(255, 180, 90, 110));
    image.Composite(glow, cx - glow.Width() / 2, cy - glow.Height() / 2);
    const auto cord = ArtKit::RoundedRect(3, size / 2, 1.0f, ShapeStyle::Solid(FromBytes(40, 20, 8)));
    image.Composite(cord, cx - 1, cy - size / 2 - size / 2);
    const auto body = ArtKit::RoundedRect(
        size * 3 / 4, size, static_cast<float>(size) * 0.36f,
        ShapeStyle::Gradient(FromBytes(255, 120, 70), FromBytes(214, 50, 36)).WithOutline(FromBytes(120, 24, 16), 2));
    image.Composite(body, cx - body.Width() / 2, cy - body.Height() / 2);
    for (int band : {-1, 1}) {
        const auto rim = ArtKit::RoundedRect(size / 2, size / 10, 2.0f, ShapeStyle::Solid(FromBytes(50, 24, 10)));
        image.Composite(rim, cx - rim.Width() / 2, cy + band * (size / 2) - rim.Height() / 2);
    }
}

void DrawFloor(render::Image& image, int top) {
    const int height = image.Height() - top;
    const auto mat = ArtKit::LinearGradient(image.Width(), height, FromBytes(196, 172, 104), FromBytes(138, 118, 64));
    image.Composite(mat, 0, top);
    // Tatami weave and the dark cloth border of the mats.
    for (int y = top; y < image.Height(); y += 4) {
        for (int x = 0; x < image.Width(); ++x)
            image.Blend(x, y, FromBytes(90, 70, 30), 0.18f);
    }
    // The border is ten rows deep, the last two fainter to soften its edge.
    for (int x = 0; x < image.Width(); ++x) {
        for (int dy = 0; dy < 10; ++dy)
            image.Blend(x, top + dy, FromBytes(34, 40, 30), dy < 8 ? 0.9f : 0.4f);
    }
    const int seam = image.Width() / 2;
    for (int y = top; y < image.Height(); ++y) {
        for (int dx = -4; dx <= 4; ++dx)
            image.Blend(seam + dx, y, FromBytes(34, 40, 30), 0.85f);
    }
}

void DrawVignette(render::Image& image) {
    const float cx = image.Width() * 0.5f;
    const float cy = image.Height() * 0.45f;
    // The distance from the centre to a top corner. The centre lies above the middle, so the
    // bottom corners are further away than this and their value is clamped.
    const float reach = std::hypot(cx, cy);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float d = std::hypot(x - cx, y - cy) / reach;
            // Nothing darkens up to 0.55 of the reach; from there the shade grows evenly. At d =
            // 0.775 it is 0.5, blended at 0.35, and the strongest blend is 0.7.
            const float dark = Clamp01((d - 0.55f) / 0.45f);
            if (dark > 0.0f)
                image.Blend(x, y, FromBytes(14, 6, 2), dark * 0.7f);
        }
    }
}

// Coverage of a thick segment from a to b at p, anti-aliased over one pixel.
float SegmentCoverage(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float vx = bx - ax;
    const float vy = by - ay;
    // The nearest point is held between the two ends, which rounds them off. The ends must differ,
    // or this divides zero by zero.
    const float t = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    const float d = std::hypot(px - (ax + vx * t), py - (ay + vy * t));
    // With halfWidth 6, a distance of 5.5 gives full coverage, 6 gives half and 6.5 none.
    return Clamp01(halfWidth - d + 0.5f);
}

}  // namespace

render::Image KalvexArt::DojoBackdrop(int width, int height) {
    render::Image image(width, height, render::ToRgba8(FromBytes(120, 70, 36)));
    // At a height of 1280 the beam takes 108 rows and the floor 204, so the planks fill rows 108
    // to 1075.
    const int beam = static_cast<int>(height * kBeamShare);
    const int floor = height - static_cast<int>(height * kFloorShare);
    DrawPlanks(image, beam, floor);
    DrawFloor(image, floor);
    DrawBeam(image, beam);
    const int lantern = std::max(24, width / 11);
    // Below the header and its info line, at the sides of the play area.
    const int lanternY = height * 24 / 100;
    DrawLantern(image, width * 27 / 100, lanternY, lantern);
    DrawLantern(image, width * 73 / 100, lanternY, lantern);
    // Last, so that the shade falls on the lanterns, the beam and the floor alike.
    DrawVignette(image);
    return image;
}

// At size 100 the head is 36 wide and starts at row 18, and the body is 56 by 40 and starts at row
// 58.
render::Image KalvexArt::Avatar(int size, engine::Color disc) {
    render::Image image =
        ArtKit::Circle(size, ShapeStyle::Gradient(Mix(disc, render::kWhite, 0.25f), Mix(disc, render::kBlack, 0.3f))
                                 .WithOutline(FromBytes(255, 236, 200), std::max(2.0f, size * 0.05f)));
    const engine::Color figure = FromBytes(255, 255, 255, 225);
    const auto head = ArtKit::Circle(size * 36 / 100, ShapeStyle::Solid(figure));
    image.Composite(head, (size - head.Width()) / 2, size * 18 / 100);
    const auto body = ArtKit::RoundedRect(size * 56 / 100, size * 40 / 100, size * 0.2f, ShapeStyle::Solid(figure));
    // The body is cut by the disc's lower edge, as a bust is.
    render::Image bust(size, size);
    bust.Composite(body, (size - body.Width()) / 2, size * 58 / 100);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
            // The limit is 6 percent inside the disc's edge, so at size 100 the body stops at
            // radius 44 and leaves the 5 pixel outline uncovered.
            if (d < size / 2.0f - size * 0.06f) {
                const auto p = bust.At(x, y);
                if (p.a > 0)
                    image.Blend(x, y, figure, p.a / 255.0f);
            }
        }
    }
    return image;
}

render::Image KalvexArt::MissMark(int size, bool used) {
    render::Image image(size, size);
    const engine::Color ink = used ? FromBytes(236, 44, 36) : FromBytes(255, 255, 255, 70);
    const engine::Color edge = used ? FromBytes(110, 10, 8) : FromBytes(0, 0, 0, 60);
    const float m = size * 0.2f;
    const float s = static_cast<float>(size);
    // The wide edge goes first and the narrower ink covers its middle, leaving a rim. At size 100
    // the half widths are 14 and 9.5, so 4.5 pixels of edge show on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const float half = pass == 0 ? size * 0.14f : size * 0.095f;
        const engine::Color color = pass == 0 ? edge : ink;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f;
                const float py = y + 0.5f;
                // Taking the larger coverage blends the crossing once per pass. Blending the
                // strokes one by one would make the centre denser, which would show in the
                // translucent unused mark.
                const float c = std::max(SegmentCoverage(px, py, m, m, s - m, s - m, half),
                                         SegmentCoverage(px, py, s - m, m, m, s - m, half));
                if (c > 0.0f)
                    image.Blend(x, y, color, c);
            }
        }
    }
    return image;
}

render::Image KalvexArt::Card(int width, int height, float radius) {
    const auto card = ArtKit::RoundedRect(width, height, radius,
                                          ShapeStyle::Gradient(FromBytes(58, 30, 16, 235), FromBytes(30, 14, 6, 240))
                                              .WithOutline(FromBytes(232, 170, 92), 1.5f));
    return ArtKit::WithShadow(card, 5, 0, 3, FromBytes(0, 0, 0, 130));
}

render::Image KalvexArt::VersusBadge(int size) {
    return ArtKit::Circle(size, ShapeStyle::Gradient(FromBytes(255, 200, 60), FromBytes(232, 96, 20))
                                    .WithOutline(FromBytes(255, 246, 220), std::max(2.0f, size * 0.06f)));
}

// The outer end is the same colour at zero alpha, so the glow fades without changing its hue.
render::Image KalvexArt::Glow(int size, engine::Color color) {
    return ArtKit::RadialGradient(size, color, render::WithAlpha(color, 0.0f));
}

render::Image KalvexArt::SpinnerArc(int size) {
    render::Image ring = ArtKit::Ring(size, size * 0.12f, ShapeStyle::Solid(FromBytes(255, 196, 90)));
    // Keep three quarters of the ring, fading towards its tail.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float angle = std::atan2(y + 0.5f - size / 2.0f, x + 0.5f - size / 2.0f);
            // Turns the angle into a share of the circle that starts at the left and runs over the
            // top: 0.25 is the top, 0.5 the right and 0.75 the bottom.
            const float share = (angle + 3.14159265f) / 6.2831853f;
            auto p = ring.At(x, y);
            // The upper left quarter is emptied. From the top the arc grows from clear to full at
            // the left: a share of 0.625 gives half strength. Scaling the alpha rather than
            // setting it keeps the ring's smooth edges and its empty middle.
            p.a = static_cast<std::uint8_t>(p.a * (share < 0.25f ? 0.0f : Clamp01((share - 0.25f) / 0.75f)));
            ring.Set(x, y, p);
        }
    }
    return ring;
}

}  // namespace Kalvex
