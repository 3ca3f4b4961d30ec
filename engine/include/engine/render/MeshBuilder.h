#pragma once
// Builds the triangles of the shapes widgets draw: textured quads, radial fills
// (a quad swept like a clock hand) and thick polylines for lines and trails.
// Positions are given in a local frame and mapped to output pixels by `toScreen`.

#include <span>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Colors.h"
#include "engine/render/Vertex.h"

namespace engine::render {

// A rectangle in a local frame: left/bottom corner and size (y up).
struct LocalRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

// One point of a polyline with its own width and colour (trails taper and fade).
struct LinePoint {
    Vec2 position;
    float width = 1.0f;
    Color color = kWhite;
};

class MeshBuilder {
public:
    // The whole texture over `rect`.
    static void AddQuad(Mesh& mesh, const Affine2& toScreen, const LocalRect& rect, const Color& color);
    // The part of `rect` swept by a hand turning clockwise from twelve o'clock
    // through `fraction` (0..1) of a full turn; the texture is mapped as for a quad.
    static void AddRadialFill(Mesh& mesh, const Affine2& toScreen, const LocalRect& rect, const Color& color,
                              float fraction, bool clockwise = true);
    // A strip along `points`, each point `width` wide, joined with mitres (bounded).
    static void AddPolyline(Mesh& mesh, const Affine2& toScreen, std::span<const LinePoint> points);
};

}  // namespace engine::render
