/*
 * Paints whole fruits, the bomb, cut halves, a drop and an explosion ray into square or strip
 * images. Whole and Half look up the colours of a kind by name, and Whole then picks the painter
 * for that kind. The painters share a few helpers, chiefly Ellipse, and place nearly everything as
 * a fraction of the size, so a picture keeps its proportions at another size. Later shapes cover
 * earlier ones, so the order of calls is the order from back to front. Nothing is kept between
 * calls.
 */
#include "Gameplay/FruitArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ArtKit.h"

namespace Kalvex {

namespace {

namespace render = engine::render;
using render::ArtKit;
using render::FromBytes;
using render::Image;
using render::ShapeStyle;

constexpr float kPi = 3.14159265f;

struct Look {
    std::string_view kind;
    engine::Color skinLight, skinDark, fleshLight, fleshDark, juice;
};

// One row per kind: skin and flesh gradients, and the juice it splashes.
constexpr Look kLooks[] = {
    {"Apple", FromBytes(240, 70, 60), FromBytes(150, 16, 24), FromBytes(255, 246, 214), FromBytes(242, 222, 170),
     FromBytes(255, 236, 190)},
    {"Banana", FromBytes(255, 232, 90), FromBytes(222, 168, 20), FromBytes(255, 248, 214), FromBytes(246, 228, 170),
     FromBytes(255, 240, 170)},
    {"Coconut", FromBytes(150, 96, 56), FromBytes(84, 50, 26), FromBytes(255, 255, 250), FromBytes(236, 232, 220),
     FromBytes(250, 250, 245)},
    {"Kiwi", FromBytes(160, 120, 70), FromBytes(102, 72, 38), FromBytes(170, 226, 80), FromBytes(96, 170, 40),
     FromBytes(150, 220, 70)},
    {"Lemon", FromBytes(255, 240, 80), FromBytes(230, 196, 20), FromBytes(255, 250, 170), FromBytes(246, 230, 100),
     FromBytes(255, 245, 120)},
    {"Orange", FromBytes(255, 170, 50), FromBytes(232, 110, 10), FromBytes(255, 196, 90), FromBytes(250, 150, 40),
     FromBytes(255, 160, 40)},
    {"Pineapple", FromBytes(236, 180, 60), FromBytes(176, 116, 26), FromBytes(255, 236, 120), FromBytes(246, 206, 70),
     FromBytes(255, 226, 90)},
    {"Watermelon", FromBytes(80, 170, 70), FromBytes(26, 100, 36), FromBytes(250, 80, 90), FromBytes(220, 40, 60),
     FromBytes(240, 50, 70)},
};

// An unknown kind gets the first row, and so does "Bomb", which has no row of its own. The apple
// must stay first, because Whole also falls back to the apple painter.
const Look& LookOf(std::string_view kind) {
    for (const Look& look : kLooks) {
        if (look.kind == kind)
            return look;
    }
    return kLooks[0];
}

// Takes the centre of the piece, not its corner; the halves are whole pixels, so an odd size sits
// half a pixel off.
void Put(Image& canvas, const Image& piece, int cx, int cy) {
    canvas.Composite(piece, cx - piece.Width() / 2, cy - piece.Height() / 2);
}

// A filled ellipse, anti-aliased, blended into the canvas.
void Ellipse(Image& canvas, float cx, float cy, float rx, float ry, engine::Color color, float angle = 0.0f) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The larger radius covers the ellipse at any angle, and the 2 extra pixels cover the soft
    // edge and the rounding of the centre.
    const int reach = static_cast<int>(std::max(rx, ry)) + 2;
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
                continue;
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            // The offset is turned into the ellipse's own axes and divided by its radii, so the
            // outline lies at a distance of exactly 1.
            const float u = (dx * c + dy * s) / rx;
            const float v = (-dx * s + dy * c) / ry;
            const float d = std::sqrt(u * u + v * v);
            // Turns the distance from the outline into roughly pixels, with half coverage on the
            // outline itself. For a circle of radius 10, a pixel centre 9.8 away gives 0.2 + 0.5 =
            // 0.7. It is exact for circles and approximate along the long side of a flat ellipse.
            const float coverage = std::clamp((1.0f - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f)
                canvas.Blend(x, y, color, coverage);
        }
    }
}

Image Ball(int size, const Look& look) {
    return ArtKit::Circle(size, ShapeStyle::Gradient(look.skinLight, look.skinDark)
                                    .WithOutline(render::WithAlpha(look.skinDark, 0.9f), size * 0.03f));
}

void Shine(Image& canvas, int size) {
    Ellipse(canvas, size * 0.36f, size * 0.3f, size * 0.12f, size * 0.07f, FromBytes(255, 255, 255, 150), -0.6f);
}

// The given point is the middle of the leaf, not its stem, and length is half its full extent. The
// vein shares the centre and angle, so it stays on the leaf's axis.
void Leaf(Image& canvas, float cx, float cy, float length, float angle) {
    Ellipse(canvas, cx, cy, length, length * 0.38f, FromBytes(70, 170, 60), angle);
    Ellipse(canvas, cx, cy, length * 0.8f, length * 0.06f, FromBytes(40, 110, 40), angle);
}

Image WholeApple(int size, const Look& look) {
    Image canvas(size, size);
    const Image body = Ball(size * 86 / 100, look);
    // A body of 86% centred at 55% reaches from 12% to 98% of the height, which leaves room above
    // for the stem and leaf.
    Put(canvas, body, size / 2, size * 55 / 100);
    Ellipse(canvas, size * 0.5f, size * 0.2f, size * 0.03f, size * 0.1f, FromBytes(90, 50, 20));
    Leaf(canvas, size * 0.62f, size * 0.15f, size * 0.14f, -0.5f);
    Shine(canvas, size);
    return canvas;
}

Image WholeBanana(int size, const Look& look) {
    Image canvas(size, size);
    // A crescent: a big yellow disc with a disc of nothing taken out of it.
    const float cx = size * 0.5f;
    const float cy = size * 0.38f;
    const float outer = size * 0.46f;
    const float inner = size * 0.40f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dOuter = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The disc taken out is smaller and sits 13% of the size higher, so it clears the top
            // of the big disc and leaves the crescent below.
            const float dInner = std::hypot(x + 0.5f - cx, y + 0.5f - (cy - size * 0.13f));
            // Inside the big disc and outside the small one, each with a soft edge. Down the
            // middle of a 100 pixel picture the flesh runs from about row 65 to row 84.
            const float a =
                std::clamp(outer - dOuter + 0.5f, 0.0f, 1.0f) * std::clamp(dInner - inner + 0.5f, 0.0f, 1.0f);
            if (a <= 0.0f)
                continue;
            // Light skin down to the centre of the big disc, then darkening to full at its lowest
            // point.
            const float t = std::clamp((y - cy) / outer, 0.0f, 1.0f);
            const engine::Color skin{look.skinLight.r + (look.skinDark.r - look.skinLight.r) * t,
                                     look.skinLight.g + (look.skinDark.g - look.skinLight.g) * t,
                                     look.skinLight.b + (look.skinDark.b - look.skinLight.b) * t, 1.0f};
            canvas.Blend(x, y, skin, a);
        }
    }
    Ellipse(canvas, size * 0.1f, size * 0.52f, size * 0.04f, size * 0.05f, FromBytes(80, 60, 20));
    Ellipse(canvas, size * 0.9f, size * 0.52f, size * 0.04f, size * 0.05f, FromBytes(80, 60, 20));
    return canvas;
}

Image WholeCoconut(int size, const Look& look) {
    Image canvas = Ball(size, look);
    // Fibres, and the three eyes.
    for (int i = 0; i < 14; ++i) {
        // Fourteen steps of 0.45 radians end at 5.85, just short of a full turn, so the last fibre
        // does not land on the first.
        const float a = i * 0.45f;
        Ellipse(canvas, size * (0.5f + 0.28f * std::cos(a)), size * (0.5f + 0.28f * std::sin(a)), size * 0.09f,
                size * 0.012f, FromBytes(60, 34, 16, 160), a + 1.2f);
    }
    // The middle eye is set 6% lower than its neighbours, which makes a triangle of the row.
    for (int i = 0; i < 3; ++i)
        Ellipse(canvas, size * (0.42f + 0.08f * i), size * (0.28f + (i == 1 ? 0.06f : 0.0f)), size * 0.035f,
                size * 0.035f, FromBytes(40, 22, 10));
    return canvas;
}

Image WholeKiwi(int size, const Look& look) {
    Image canvas(size, size);
    const Image body = ArtKit::RoundedRect(size * 92 / 100, size * 74 / 100, size * 0.36f,
                                           ShapeStyle::Gradient(look.skinLight, look.skinDark));
    Put(canvas, body, size / 2, size / 2);
    for (int i = 0; i < 40; ++i) {
        // Scatters the hairs without a random generator. 37 and 17 share no factor with 40, so
        // each column and each row is used once; hair 1 lands at 82% across and 45.5% down.
        // Another hair count needs multipliers that again share no factor with it.
        const float x = size * (0.12f + 0.76f * ((i * 37) % 40) / 40.0f);
        const float y = size * (0.2f + 0.6f * ((i * 17) % 40) / 40.0f);
        Ellipse(canvas, x, y, size * 0.01f, size * 0.01f, FromBytes(70, 46, 20, 180));
    }
    return canvas;
}

Image WholeCitrus(int size, const Look& look, bool lemon) {
    Image canvas(size, size);
    if (lemon) {
        // The lighter ellipse on top is smaller and shifted up and left, so the dark one shows as
        // shade at the lower right. The two tips end at the picture's sides.
        Ellipse(canvas, size * 0.5f, size * 0.5f, size * 0.46f, size * 0.34f, look.skinDark);
        Ellipse(canvas, size * 0.48f, size * 0.46f, size * 0.42f, size * 0.3f, look.skinLight);
        Ellipse(canvas, size * 0.05f, size * 0.5f, size * 0.05f, size * 0.05f, look.skinDark);
        Ellipse(canvas, size * 0.95f, size * 0.5f, size * 0.05f, size * 0.05f, look.skinDark);
    } else {
        Put(canvas, Ball(size * 92 / 100, look), size / 2, size / 2);
        Ellipse(canvas, size * 0.5f, size * 0.1f, size * 0.035f, size * 0.025f, FromBytes(90, 120, 40));
        Leaf(canvas, size * 0.6f, size * 0.09f, size * 0.11f, -0.3f);
    }
    // Pores of the peel.
    for (int i = 0; i < 30; ++i) {
        // The same scatter as the kiwi's hairs, with 30 places. The box from 20% to 80% across and
        // 30% to 70% down lies within both the lemon and the orange, so no pore falls outside the
        // peel.
        const float x = size * (0.2f + 0.6f * ((i * 23) % 30) / 30.0f);
        const float y = size * (0.3f + 0.4f * ((i * 11) % 30) / 30.0f);
        Ellipse(canvas, x, y, size * 0.008f, size * 0.008f, render::WithAlpha(look.skinDark, 0.6f));
    }
    Shine(canvas, size);
    return canvas;
}

Image WholePineapple(int size, const Look& look) {
    Image canvas(size, size);
    // Minus a quarter turn points the middle leaf straight up, and the others fan out by 0.35
    // radians a step. They come before the body, which hides their lower ends.
    for (int i = 0; i < 5; ++i)
        Leaf(canvas, size * 0.5f, size * 0.2f, size * 0.16f, -kPi / 2 + (i - 2) * 0.35f);
    Ellipse(canvas, size * 0.5f, size * 0.62f, size * 0.3f, size * 0.36f, look.skinDark);
    Ellipse(canvas, size * 0.5f, size * 0.6f, size * 0.27f, size * 0.33f, look.skinLight);
    // The diamond pattern of its scales.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The centre and radii repeat those of the light ellipse above, so the pattern stays
            // on it; change them together.
            const float u = (x - size * 0.5f) / (size * 0.27f);
            const float v = (y - size * 0.6f) / (size * 0.33f);
            if (u * u + v * v > 1.0f)
                continue;
            // Two sets of diagonal lines, each repeating every 11% of the size and taking a tenth
            // of that as its width. Adding the size keeps x - y positive; otherwise the absolute
            // value would mirror the second set about the diagonal.
            const float a = std::fmod(std::abs(x + y) / (size * 0.11f), 1.0f);
            const float b = std::fmod(std::abs(x - y + size) / (size * 0.11f), 1.0f);
            if (a < 0.1f || b < 0.1f)
                canvas.Blend(x, y, render::WithAlpha(look.skinDark, 0.8f), 1.0f);
        }
    }
    return canvas;
}

Image WholeWatermelon(int size, const Look& look) {
    Image canvas(size, size);
    Ellipse(canvas, size * 0.5f, size * 0.5f, size * 0.48f, size * 0.4f, look.skinDark);
    Ellipse(canvas, size * 0.5f, size * 0.5f, size * 0.46f, size * 0.38f, look.skinLight);
    // Seven stripes from 14% to 86% of the width. Their half height falls from 36% of the size in
    // the middle to 24% at the outermost, which keeps them within the curved outline.
    for (int i = -3; i <= 3; ++i)
        Ellipse(canvas, size * (0.5f + i * 0.12f), size * 0.5f, size * 0.035f,
                size * 0.36f - std::abs(i) * size * 0.04f, render::WithAlpha(look.skinDark, 0.9f));
    Shine(canvas, size);
    return canvas;
}

Image WholeBomb(int size) {
    Image canvas(size, size);
    const Image body =
        ArtKit::Circle(size * 80 / 100, ShapeStyle::Gradient(FromBytes(80, 84, 96), FromBytes(16, 16, 22))
                                            .WithOutline(FromBytes(0, 0, 0), size * 0.02f));
    Put(canvas, body, size / 2, size * 56 / 100);
    const Image cap = ArtKit::RoundedRect(size * 22 / 100, size * 12 / 100, size * 0.03f,
                                          ShapeStyle::Gradient(FromBytes(150, 150, 160), FromBytes(80, 80, 90)));
    // The cap spans 10% to 22% of the height and the body starts at 16%, so it has to be drawn
    // after the body to sit over its top edge.
    Put(canvas, cap, size / 2, size * 16 / 100);
    Ellipse(canvas, size * 0.58f, size * 0.08f, size * 0.08f, size * 0.018f, FromBytes(200, 170, 120), -0.6f);
    // The glow reaches above the picture's top; Ellipse skips the pixels outside, so it is simply
    // cut off there.
    Ellipse(canvas, size * 0.66f, size * 0.03f, size * 0.05f, size * 0.05f, FromBytes(255, 200, 60, 230));
    Ellipse(canvas, size * 0.66f, size * 0.03f, size * 0.025f, size * 0.025f, FromBytes(255, 255, 220));
    Ellipse(canvas, size * 0.36f, size * 0.42f, size * 0.1f, size * 0.06f, FromBytes(255, 255, 255, 90), -0.6f);
    // A red warning cross on its belly.
    Ellipse(canvas, size * 0.5f, size * 0.6f, size * 0.16f, size * 0.035f, FromBytes(230, 40, 40), 0.78f);
    // The two bars turn by 0.78 radians either way, close to 45 degrees, and so cross at about a
    // right angle.
    Ellipse(canvas, size * 0.5f, size * 0.6f, size * 0.16f, size * 0.035f, FromBytes(230, 40, 40), -0.78f);
    return canvas;
}

}  // namespace

Image FruitArt::Whole(std::string_view kind, int size) {
    const Look& look = LookOf(kind);
    if (kind == "Bomb")
        return WholeBomb(size);
    if (kind == "Banana")
        return WholeBanana(size, look);
    if (kind == "Coconut")
        return WholeCoconut(size, look);
    if (kind == "Kiwi")
        return WholeKiwi(size, look);
    if (kind == "Lemon" || kind == "Orange")
        return WholeCitrus(size, look, kind == "Lemon");
    if (kind == "Pineapple")
        return WholePineapple(size, look);
    if (kind == "Watermelon")
        return WholeWatermelon(size, look);
    // The apple and every name not matched above end here, with the colours LookOf falls back to.
    return WholeApple(size, look);
}

Image FruitArt::Half(std::string_view kind, int size) {
    const Look& look = LookOf(kind);
    Image canvas(size, size);
    // Skin rim, then the flesh; the straight cut runs along the top edge.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size * 0.5f;
            // The disc's centre lies on the cut, 30% down the picture. Pixels above it are
            // skipped, so only the lower half of the disc is painted.
            const float dy = y + 0.5f - size * 0.3f;
            if (dy < 0.0f)
                continue;
            const float d = std::hypot(dx, dy);
            const float rim = size * 0.48f;
            // Watermelon has a rind of 8% of the size, the others 4%. At size 100, a pixel 42 from
            // the centre is rind on a watermelon and flesh on an apple.
            const float flesh = size * (kind == "Watermelon" ? 0.40f : 0.44f);
            // The first factor softens the round edge, the second the straight cut.
            const float a = std::clamp(rim - d + 0.5f, 0.0f, 1.0f) * std::clamp(dy + 0.5f, 0.0f, 1.0f);
            if (a <= 0.0f)
                continue;
            canvas.Blend(x, y, look.skinDark, a);
            // Multiplied by the skin's coverage, so the flesh never paints more strongly than the
            // skin along the cut.
            const float f = std::clamp(flesh - d + 0.5f, 0.0f, 1.0f) * a;
            if (f > 0.0f) {
                // Runs from 0 at the centre of the cut to 1 where the flesh meets the rind,
                // blending the light flesh colour into the dark one.
                const float t = d / flesh;
                const engine::Color c{look.fleshLight.r + (look.fleshDark.r - look.fleshLight.r) * t,
                                      look.fleshLight.g + (look.fleshDark.g - look.fleshLight.g) * t,
                                      look.fleshLight.b + (look.fleshDark.b - look.fleshLight.b) * t, 1.0f};
                canvas.Blend(x, y, c, f);
            }
        }
    }
    // Seeds or core, as each kind has them.
    if (kind == "Watermelon" || kind == "Kiwi" || kind == "Apple") {
        const engine::Color seed = kind == "Apple" ? FromBytes(90, 50, 20) : FromBytes(30, 20, 16);
        for (int i = 0; i < 7; ++i) {
            // The angles run from 0.3 to 2.7 radians, inside half a turn, so every sine is
            // positive and all seven seeds are centred below the cut.
            const float a = 0.3f + i * 0.4f;
            Ellipse(canvas, size * (0.5f + 0.22f * std::cos(a)), size * (0.3f + 0.18f * std::sin(a)), size * 0.02f,
                    size * 0.035f, seed, a);
        }
    }
    return canvas;
}

engine::Color FruitArt::Juice(std::string_view kind) { return LookOf(kind).juice; }

Image FruitArt::Drop(int size) {
    Image canvas(size, size);
    // A radius of 45% leaves a margin of 5% on each side, so the canvas does not clip the soft
    // edge at ordinary sizes.
    Ellipse(canvas, size * 0.5f, size * 0.5f, size * 0.45f, size * 0.45f, FromBytes(255, 255, 255, 235));
    Ellipse(canvas, size * 0.38f, size * 0.36f, size * 0.12f, size * 0.09f, FromBytes(255, 255, 255, 255));
    return canvas;
}

Image FruitArt::ExplosionRay(int width, int height) {
    Image canvas(width, height);
    const float mid = height * 0.5f;
    for (int x = 0; x < width; ++x) {
        // Measured at the pixel's centre from the left, which is the narrow end beside the bomb.
        const float t = (x + 0.5f) / static_cast<float>(width);
        // The wedge widens along its length; its light is hottest near the bomb.
        const float halfWidth = std::max(0.6f, mid * t);
        // Full strength over the first tenth, then falling to about 0.1 at the far end. Halfway
        // along, the fade is 0.6 and the colour 1, 0.855, 0.5, already turning from pale yellow to
        // orange.
        const float fade = std::clamp(1.1f - t, 0.0f, 1.0f);
        const engine::Color core{1.0f, 0.98f - 0.25f * t, 0.8f - 0.6f * t, fade};
        for (int y = 0; y < height; ++y) {
            // Distance from the ray's long axis, which makes the upper and lower halves mirror
            // each other.
            const float d = std::abs(y + 0.5f - mid);
            const float coverage = std::clamp(halfWidth - d + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            // Bright along the middle, softer towards the edges.
            const float edge = 1.0f - 0.6f * (d / std::max(1.0f, halfWidth));
            // The alpha carries both falloffs, along the ray and across it, while coverage only
            // softens the outline. At the wedge's edge, once it is over a pixel wide, the cross
            // falloff is down to 0.4.
            canvas.Blend(x, y, render::WithAlpha(core, fade * edge), coverage);
        }
    }
    return canvas;
}

}  // namespace Kalvex
