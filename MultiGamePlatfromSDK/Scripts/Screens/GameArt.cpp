/*
 * Draws the games' pictures in code from gradients, discs, rounded squares and stars. Each
 * composed picture starts as a base image, and Stamp lays further shapes over it, so the order of
 * calls decides what covers what. Most measures are fractions of the requested size, which keeps
 * the proportions at any resolution. Board, fruit and die pass through Shadowed last, so the
 * shadow follows the finished picture.
 */
#include "Scripts/Screens/GameArt.h"

#include <cmath>

#include "engine/render/ArtKit.h"

namespace MGPSDK {

namespace {

namespace render = engine::render;
using render::ArtKit;
using render::ShapeStyle;

constexpr int kShadowBlur = 10;
const engine::Color kShadow = render::FromBytes(0, 0, 0, 110);

// Centres `shape` on `canvas` at the given offset from the canvas centre.
void Stamp(render::Image& canvas, const render::Image& shape, int dx = 0, int dy = 0) {
    // A shape 40 wide on a canvas 100 wide starts at (100 - 40) / 2 = 30, plus dx. A shape larger
    // than the canvas gets a negative start.
    canvas.Composite(shape, (canvas.Width() - shape.Width()) / 2 + dx, (canvas.Height() - shape.Height()) / 2 + dy);
}

render::Image Shadowed(const render::Image& shape) { return ArtKit::WithShadow(shape, kShadowBlur, 0, 8, kShadow); }

// Moves each channel towards 1 by `amount` of the remaining distance and keeps alpha: 0.2 with
// amount 0.25 gives 0.2 + 0.8 × 0.25 = 0.4.
engine::Color Lighter(engine::Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

}  // namespace

render::Image GameArt::Backdrop(engine::Color top, engine::Color bottom) {
    // Stretched over the screen, a tall gradient stays smooth.
    return ArtKit::LinearGradient(8, 512, top, bottom);
}

render::Image GameArt::Glow(int diameter, engine::Color color) {
    // The rim has the same red, green and blue as the centre, so only the opacity fades and the
    // hue stays.
    return ArtKit::RadialGradient(diameter, color, render::WithAlpha(color, 0.0f));
}

render::Image GameArt::LudoBoard(int size) {
    const engine::Color yards[] = {render::FromBytes(229, 57, 53), render::FromBytes(67, 160, 71),
                                   render::FromBytes(251, 192, 45), render::FromBytes(30, 136, 229)};
    const float corner = size * 0.14f;
    render::Image board =
        ArtKit::RoundedRect(size, size, corner,
                            ShapeStyle::Gradient(render::FromBytes(40, 46, 92), render::FromBytes(22, 26, 58))
                                .WithOutline(render::WithAlpha(render::kWhite, 0.35f), size * 0.012f));
    // At size 200 a yard is 80 wide and its centre lies 45 from the board's, so it spans 5 to 85
    // on each axis. That leaves a gap of 10 between yards and a margin of 15 to the edge.
    const int yard = static_cast<int>(size * 0.40f);
    const int offset = static_cast<int>(size * 0.225f);
    const int dx[] = {-offset, offset, offset, -offset};
    const int dy[] = {-offset, -offset, offset, offset};
    // yards, dx and dy share the index, so reordering one array moves colours to other corners.
    // Within a yard the square, the pale disc and the token must be stamped in this order, each
    // covering the middle of the last.
    for (int i = 0; i < 4; ++i) {
        const auto square =
            ArtKit::RoundedRect(yard, yard, yard * 0.2f, ShapeStyle::Gradient(Lighter(yards[i], 0.25f), yards[i]));
        Stamp(board, square, dx[i], dy[i]);
        const auto hole = ArtKit::Circle(yard / 2, ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.9f)));
        Stamp(board, hole, dx[i], dy[i]);
        Stamp(board, Token(yard / 3, yards[i]), dx[i], dy[i]);
    }
    // Stamped after the yards because the disc overlaps their inner corners.
    Stamp(board, ArtKit::Circle(static_cast<int>(size * 0.30f), ShapeStyle::Solid(render::kWhite)));
    Stamp(board, ArtKit::Star(static_cast<int>(size * 0.24f), 5, 0.45f,
                              ShapeStyle::Gradient(render::FromBytes(255, 167, 38), render::FromBytes(244, 81, 30))));
    return Shadowed(board);
}

render::Image GameArt::Watermelon(int size) {
    render::Image fruit(size, size);
    Stamp(fruit,
          ArtKit::Circle(size, ShapeStyle::Gradient(render::FromBytes(67, 160, 71), render::FromBytes(27, 94, 32))));
    // Smaller discs leave rings of the larger ones visible: at size 100 the diameters 100, 88 and
    // 80 give a green rim 6 wide and a pale ring 4 wide.
    Stamp(fruit, ArtKit::Circle(static_cast<int>(size * 0.88f), ShapeStyle::Solid(render::FromBytes(220, 237, 200))));
    Stamp(fruit, ArtKit::Circle(static_cast<int>(size * 0.80f), ShapeStyle::Gradient(render::FromBytes(255, 112, 112),
                                                                                     render::FromBytes(211, 32, 52))));
    // Seeds on a ring, a few pixels of shine each.
    const int seed = std::max(3, size / 18);
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees, turned by 0.3 radians so that no seed sits on an axis. At size 100
        // the first seed lands at (22, 7), well inside the red disc's radius of 40.
        const double angle = i * 3.14159265358979 / 4.0 + 0.3;
        const int x = static_cast<int>(std::cos(angle) * size * 0.24);
        const int y = static_cast<int>(std::sin(angle) * size * 0.24);
        Stamp(fruit, ArtKit::Circle(seed, ShapeStyle::Solid(render::FromBytes(43, 26, 18))), x, y);
    }
    // The blade's slash: a long thin bar of light across the fruit.
    const auto slash = ArtKit::RoundedRect(static_cast<int>(size * 0.92f), std::max(4, size / 28), size / 56.0f,
                                           ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.92f)));
    Stamp(fruit, slash, 0, -size / 10);
    return Shadowed(fruit);
}

render::Image GameArt::Die(int size, int value) {
    return Shadowed(ArtKit::DiceFace(size, value, render::kWhite, render::FromBytes(33, 33, 48)));
}

render::Image GameArt::Token(int size, engine::Color color) {
    render::Image token = ArtKit::Circle(size, ShapeStyle::Solid(render::kWhite));
    // The coloured disc leaves a white rim of 11% of the size on each side.
    Stamp(token, ArtKit::Circle(static_cast<int>(size * 0.78f), ShapeStyle::Gradient(Lighter(color, 0.35f), color)));
    Stamp(token,
          ArtKit::Circle(static_cast<int>(size * 0.28f), ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.45f))),
          -size / 8, -size / 8);
    // Returned without a shadow, since LudoBoard stamps tokens onto a board that gets a single
    // shadow at the end.
    return token;
}

}  // namespace MGPSDK
