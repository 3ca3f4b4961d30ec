#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ArtKit.h"

namespace engine::render {
namespace {

const ShapeStyle kRed = ShapeStyle::Solid(FromBytes(255, 0, 0));

TEST(ArtKit, CircleIsSolidInsideClearOutsideAndSoftOnTheEdge) {
    const Image circle = ArtKit::Circle(64, kRed);
    EXPECT_EQ(circle.At(32, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(circle.At(0, 0).a, 0);
    // On the rim (radius 32 from the centre) coverage is partial: anti-aliased.
    const Rgba8 rim = circle.At(63, 32);
    EXPECT_GT(rim.a, 0);
    EXPECT_LT(rim.a, 255);
}

TEST(ArtKit, RingIsHollow) {
    const Image ring = ArtKit::Ring(64, 8.0f, kRed);
    EXPECT_EQ(ring.At(32, 32).a, 0);
    EXPECT_EQ(ring.At(32, 3).a, 255);
}

TEST(ArtKit, GradientRunsFromTopToBottom) {
    const Image image = ArtKit::RoundedRect(40, 40, 8.0f, ShapeStyle::Gradient(kWhite, kBlack));
    EXPECT_GT(image.At(20, 2).r, 240);
    EXPECT_LT(image.At(20, 37).r, 15);
    EXPECT_EQ(image.At(0, 0).a, 0);  // rounded corner
}

TEST(ArtKit, StarHasTipsAndNotches) {
    const Image star = ArtKit::Star(100, 5, 0.4f, kRed);
    EXPECT_EQ(star.At(50, 3).a, 255);   // top tip
    EXPECT_EQ(star.At(50, 50).a, 255);  // centre
    EXPECT_EQ(star.At(20, 20).a, 0);    // between two tips
}

TEST(ArtKit, PolygonFillsItsCornersOnlyAndNeedsThreeOfThem) {
    // A triangle pointing up: its base fills, the corners beside its tip stay clear.
    const std::vector<Vec2> triangle = {{50.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 100.0f}};
    const Image image = ArtKit::Polygon(100, 100, triangle, kRed);
    EXPECT_EQ(image.At(50, 90), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.At(10, 10).a, 0);
    EXPECT_EQ(image.At(90, 10).a, 0);
    const std::vector<Vec2> line = {{0.0f, 0.0f}, {100.0f, 100.0f}};
    const Image nothing = ArtKit::Polygon(100, 100, line, kRed);
    EXPECT_EQ(nothing.Width(), 100);
    EXPECT_EQ(nothing.At(50, 50).a, 0);
}

TEST(ArtKit, StrokesDrawARoundPenAlongEachLineAndDots) {
    // An L from (20, 10) down to (20, 80) and right to (80, 80), a pen 10 wide; a dot at (80, 20).
    const std::vector<std::vector<Vec2>> lines = {{{20.0f, 10.0f}, {20.0f, 80.0f}, {80.0f, 80.0f}}, {{80.0f, 20.0f}}};
    const Image image = ArtKit::Strokes(100, 100, lines, 10.0f, kRed);
    EXPECT_EQ(image.At(20, 45).a, 255);  // on the upright
    EXPECT_EQ(image.At(24, 45).a, 255);  // inside the pen's half width
    EXPECT_EQ(image.At(28, 45).a, 0);    // beyond it
    EXPECT_EQ(image.At(50, 80).a, 255);  // on the foot
    EXPECT_EQ(image.At(20, 7).a, 255);   // the round cap past the end point
    EXPECT_EQ(image.At(50, 50).a, 0);    // inside the L's corner, off the pen
    EXPECT_EQ(image.At(80, 20).a, 255);  // the dot
    EXPECT_EQ(image.At(80, 30).a, 0);
}

// Counts the dark pip centres along the face by scanning for dark blobs.
int CountPips(const Image& face) {
    int pips = 0;
    std::vector<bool> seen(static_cast<std::size_t>(face.Width() * face.Height()), false);
    for (int y = 0; y < face.Height(); ++y) {
        for (int x = 0; x < face.Width(); ++x) {
            auto dark = [&](int px, int py) { return face.At(px, py).a > 200 && face.At(px, py).r < 80; };
            if (!dark(x, y) || seen[static_cast<std::size_t>(y * face.Width() + x)])
                continue;
            ++pips;
            std::vector<std::pair<int, int>> stack{{x, y}};
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                if (px < 0 || py < 0 || px >= face.Width() || py >= face.Height())
                    continue;
                auto mark = seen[static_cast<std::size_t>(py * face.Width() + px)];
                if (mark || !dark(px, py))
                    continue;
                mark = true;
                stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
            }
        }
    }
    return pips;
}

TEST(ArtKit, DiceFacesShowTheirValue) {
    for (int value = 1; value <= 6; ++value) {
        EXPECT_EQ(CountPips(ArtKit::DiceFace(120, value, kWhite, FromBytes(20, 20, 20))), value);
    }
    EXPECT_EQ(CountPips(ArtKit::DiceFace(120, 9, kWhite, FromBytes(20, 20, 20))), 6);
}

TEST(ArtKit, ShadowSurroundsTheShapeAndFadesOut) {
    const Image shape = ArtKit::Circle(40, kRed);
    const Image result = ArtKit::WithShadow(shape, 9, 0, 6, FromBytes(0, 0, 0, 128));
    EXPECT_EQ(result.Width(), 40 + 18);
    EXPECT_EQ(result.Height(), 40 + 18 + 6);
    EXPECT_EQ(result.At(29, 29), (Rgba8{255, 0, 0, 255}));  // the shape itself on top
    const Rgba8 below = result.At(29, 9 + 40 + 3);          // just under the shape
    EXPECT_GT(below.a, 10);
    EXPECT_LT(below.a, 128);
    EXPECT_EQ(result.At(0, 0).a, 0);
}

}  // namespace
}  // namespace engine::render
