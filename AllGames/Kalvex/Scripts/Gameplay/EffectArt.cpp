/*
 * Paints splashes and combo bursts from circles and a star, with no stored pictures. Splash layers
 * white blobs from the body outwards, with every random choice drawn from one generator seeded by
 * the shape number. ComboBurst turns the combo size into a heat from 0 to 1, which sets the
 * colours and the depth of the points.
 */
#include "Gameplay/EffectArt.h"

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

constexpr unsigned kSplashSeed = 4049;  // the same shapes on every run
constexpr int kDripShapes[] = {1, 2, 5};
constexpr float kTwoPi = 6.2831853f;

bool HasDrips(int shape) {
    return std::find(std::begin(kDripShapes), std::end(kDripShapes), shape) != std::end(kDripShapes);
}

void Blob(render::Image& image, float cx, float cy, float radius, float alpha) {
    // At least 2 pixels across, so the smallest droplets still leave a dot.
    const int diameter = std::max(2, static_cast<int>(radius * 2.0f));
    const render::Image dot = ArtKit::Circle(diameter, ShapeStyle::Solid(render::WithAlpha(render::kWhite, alpha)));
    image.Composite(dot, static_cast<int>(cx - radius), static_cast<int>(cy - radius));
}

}  // namespace

render::Image EffectArt::Splash(int size, int shape) {
    render::Image image(size, size);
    // Each shape has its own seed, such as 4111 for shape 2. Draws are taken in code order, so
    // adding or moving one changes everything painted after it.
    std::mt19937 random(kSplashSeed + static_cast<unsigned>(shape) * 31u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float centre = size * 0.5f;
    // The body radius cycles through 20%, 23% and 26% of the size as the shape number grows.
    const float body = size * (0.2f + 0.03f * static_cast<float>(shape % 3));
    Blob(image, centre, centre, body, 0.92f);
    // Lobes around the body make it read as a splat rather than a dot.
    const int lobes = 6 + shape;
    for (int i = 0; i < lobes; ++i) {
        // A lobe shifts by at most 0.6 of its slot, so lobes keep their order and neighbours start
        // between 0.4 and 1.6 slots apart.
        const float angle = kTwoPi * (static_cast<float>(i) + unit(random) * 0.6f) / static_cast<float>(lobes);
        const float reach = body * (0.7f + unit(random) * 0.5f);
        Blob(image, centre + std::cos(angle) * reach, centre + std::sin(angle) * reach,
             body * (0.35f + unit(random) * 0.3f), 0.9f);
    }
    // Droplets thrown further out.
    for (int i = 0; i < 9; ++i) {
        const float angle = unit(random) * kTwoPi;
        const float reach = body * (1.5f + unit(random) * 0.9f);
        Blob(image, centre + std::cos(angle) * reach, centre + std::sin(angle) * reach,
             size * (0.012f + unit(random) * 0.025f), 0.85f);
    }
    if (HasDrips(shape)) {
        // Juice running down from the lower edge (y grows downwards in the picture).
        for (int d = 0; d < 3; ++d) {
            const float x = centre + (unit(random) - 0.5f) * body * 1.4f;
            const float length = size * (0.12f + unit(random) * 0.18f);
            const float width = size * (0.018f + unit(random) * 0.014f);
            // Steps of half a radius make the dots overlap into one stream, and the upper bound
            // stops it before the picture's lower edge.
            for (float y = centre + body * 0.6f; y < std::min(static_cast<float>(size) - width, centre + body + length);
                 y += width * 0.5f)
                Blob(image, x, y, width, 0.88f);
            Blob(image, x, std::min(static_cast<float>(size) - width * 1.6f, centre + body + length), width * 1.5f,
                 0.9f);
        }
    }
    return image;
}

render::Image EffectArt::ComboBurst(int size, int comboSize) {
    // A combo of 2 gives 0, 5 gives 0.5 and 8 or more gives 1. The clamp also keeps the colour
    // sums below within a byte: at 0.5 the inner colour is 255, 191, 70.
    const float heat = std::clamp((static_cast<float>(comboSize) - 2.0f) / 6.0f, 0.0f, 1.0f);
    const engine::Color inner =
        FromBytes(255, static_cast<std::uint8_t>(236 - 90 * heat), static_cast<std::uint8_t>(120 - 100 * heat));
    const engine::Color outer =
        FromBytes(255, static_cast<std::uint8_t>(150 - 110 * heat), static_cast<std::uint8_t>(40 + 60 * heat));
    // Taken from the unclamped size, so points keep growing after the heat has peaked: 26 for a
    // combo of 8, 30 for 10.
    const int points = 10 + comboSize * 2;
    const render::Image star =
        ArtKit::Star(size, points, 0.62f - 0.04f * heat,
                     ShapeStyle::Gradient(inner, outer).WithOutline(FromBytes(120, 40, 10), 3.0f));
    return ArtKit::WithShadow(star, std::max(2, size / 40), 0, size / 60, FromBytes(0, 0, 0, 140));
}

}  // namespace Kalvex
