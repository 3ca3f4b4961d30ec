#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace engine::render {
namespace {

float MeshArea(const Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const Vertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const Vertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(MeshBuilder, RadialFillOfASquareCoversItsFraction) {
    // On a square every eighth of a turn sweeps an eighth of the area.
    for (float fraction : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        Mesh mesh;
        MeshBuilder::AddRadialFill(mesh, {}, {0.0f, 0.0f, 100.0f, 100.0f}, kWhite, fraction);
        EXPECT_NEAR(MeshArea(mesh), 10000.0f * fraction, 1.0f) << fraction;
    }
    Mesh empty;
    MeshBuilder::AddRadialFill(empty, {}, {0.0f, 0.0f, 100.0f, 100.0f}, kWhite, 0.0f);
    EXPECT_TRUE(empty.Empty());
}

TEST(MeshBuilder, RadialFillStartsAtTwelveAndTurnsClockwise) {
    Mesh mesh;
    // y up: a quarter turn clockwise from twelve covers the top-right quarter.
    MeshBuilder::AddRadialFill(mesh, {}, {0.0f, 0.0f, 100.0f, 100.0f}, kWhite, 0.25f);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
    }
}

TEST(MeshBuilder, PolylineKeepsItsWidth) {
    const LinePoint points[] = {
        {{0.0f, 0.0f}, 10.0f, kWhite}, {{100.0f, 0.0f}, 10.0f, kWhite}, {{100.0f, 100.0f}, 10.0f, kWhite}};
    Mesh mesh;
    MeshBuilder::AddPolyline(mesh, {}, points);
    // Two 100 x 10 segments; the mitred corner adds a small square.
    EXPECT_NEAR(MeshArea(mesh), 2000.0f, 60.0f);
}

}  // namespace
}  // namespace engine::render
