// The art kit's signed distances: negative inside, zero on the outline,
// growing outside as the true distance does, and the one-pixel coverage ramp
// that turns them into edges.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/SignedDistance.h"

namespace engine::render {
namespace {

struct BoxCase {
    const char* name;
    Vec2 point;
    float expected;
};

TEST(SignedDistance, RoundedBoxMeasuresToTheNearestEdgeOrCorner) {
    // A 20 x 10 box centred on (50, 40) with corners of radius 2.
    const Vec2 centre{50.0f, 40.0f};
    const BoxCase cases[] = {
        {"centre, half the short side deep", {50.0f, 40.0f}, -5.0f},
        {"on the right edge", {60.0f, 40.0f}, 0.0f},
        {"three outside the top edge", {50.0f, 32.0f}, 3.0f},
        // From the corner arc's centre (58, 37): a 3-4-5 triangle, less the radius.
        {"beyond the rounded corner", {61.0f, 33.0f}, 3.0f},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SignedDistance::RoundedBox(c.point.x, c.point.y, centre, 10.0f, 5.0f, 2.0f), c.expected, 1e-5f);
    }
}

TEST(SignedDistance, RoundedBoxRadiusIsAtMostTheShorterHalfSide) {
    // A radius larger than the box makes a stadium, never a shape larger than the box.
    const Vec2 centre{0.0f, 0.0f};
    EXPECT_NEAR(SignedDistance::RoundedBox(0.0f, -5.0f, centre, 10.0f, 5.0f, 50.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(SignedDistance::RoundedBox(-10.0f, 0.0f, centre, 10.0f, 5.0f, 50.0f), 0.0f, 1e-5f);
    EXPECT_GT(SignedDistance::RoundedBox(-10.0f, -4.9f, centre, 10.0f, 5.0f, 50.0f), 0.0f);
}

TEST(SignedDistance, PolygonIsNegativeInsideAndExactOutside) {
    const std::array<Vec2, 3> triangle = {{{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}}};
    EXPECT_NEAR(SignedDistance::Polygon(triangle, 1.0f, 1.0f), -1.0f, 1e-5f);
    EXPECT_NEAR(SignedDistance::Polygon(triangle, -3.0f, 5.0f), 3.0f, 1e-5f);
    EXPECT_NEAR(SignedDistance::Polygon(triangle, -3.0f, -4.0f), 5.0f, 1e-5f);  // nearest the corner
    // Across the long side, from its midpoint.
    EXPECT_NEAR(SignedDistance::Polygon(triangle, 6.0f, 6.0f), std::sqrt(2.0f), 1e-5f);
}

TEST(SignedDistance, CoverageIsAOnePixelRampAcrossTheEdge) {
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(-2.0f), 1.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(-0.5f), 1.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Coverage(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Length(3.0f, -4.0f), 5.0f);
}

}  // namespace
}  // namespace engine::render
