#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// A sharp polyline corner would grow an endless spike; a mitre this many half
// widths long is where we stop following it.
constexpr float kMaxMitre = 2.0f;

Vertex MakeVertex(const Affine2& toScreen, Vec2 local, Rgba8 color, float u, float v) {
    const Vec2 p = toScreen.Apply(local);
    return {p.x, p.y, color, u, v};
}

// Texture coordinates of a local point of `rect`: u to the right, v downwards.
Vertex RectVertex(const Affine2& toScreen, const LocalRect& rect, Vec2 local, Rgba8 color) {
    const float u = rect.width != 0.0f ? (local.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height != 0.0f ? 1.0f - (local.y - rect.y) / rect.height : 0.0f;
    return MakeVertex(toScreen, local, color, u, v);
}

}  // namespace

void MeshBuilder::AddQuad(Mesh& mesh, const Affine2& toScreen, const LocalRect& rect, const Color& color) {
    const Rgba8 c = ToRgba8(color);
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(MakeVertex(toScreen, {rect.x, rect.y + rect.height}, c, 0.0f, 0.0f));
    mesh.vertices.push_back(MakeVertex(toScreen, {rect.x + rect.width, rect.y + rect.height}, c, 1.0f, 0.0f));
    mesh.vertices.push_back(MakeVertex(toScreen, {rect.x + rect.width, rect.y}, c, 1.0f, 1.0f));
    mesh.vertices.push_back(MakeVertex(toScreen, {rect.x, rect.y}, c, 0.0f, 1.0f));
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::AddRadialFill(Mesh& mesh, const Affine2& toScreen, const LocalRect& rect, const Color& color,
                                float fraction, bool clockwise) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f)
        return;
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    const Vec2 centre{rect.x + hw, rect.y + hh};
    const float side = clockwise ? 1.0f : -1.0f;
    // The hand's angle from twelve o'clock; where it meets the rectangle's edge.
    auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle) * side;
        const float dy = std::cos(angle);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    const float end = fraction * kTwoPi;
    const float corner = std::atan2(hw, hh);
    const float corners[] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                             kTwoPi - corner};

    const Rgba8 c = ToRgba8(color);
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(RectVertex(toScreen, rect, centre, c));
    mesh.vertices.push_back(RectVertex(toScreen, rect, edgePoint(0.0f), c));
    for (float cornerAngle : corners) {
        if (cornerAngle < end)
            mesh.vertices.push_back(RectVertex(toScreen, rect, edgePoint(cornerAngle), c));
    }
    mesh.vertices.push_back(RectVertex(toScreen, rect, edgePoint(end), c));
    const int last = static_cast<int>(mesh.vertices.size()) - 1;
    for (int i = base + 1; i < last; ++i)
        mesh.indices.insert(mesh.indices.end(), {base, i, i + 1});
}

void MeshBuilder::AddPolyline(Mesh& mesh, const Affine2& toScreen, std::span<const LinePoint> points) {
    if (points.size() < 2)
        return;
    auto segmentNormal = [&](std::size_t i) {
        const float dx = points[i + 1].position.x - points[i].position.x;
        const float dy = points[i + 1].position.y - points[i].position.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-6f)
            return Vec2{0.0f, 0.0f};
        return Vec2{-dy / length, dx / length};
    };
    const int base = static_cast<int>(mesh.vertices.size());
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = i > 0 ? segmentNormal(i - 1) : segmentNormal(i);
        const Vec2 after = i + 1 < n ? segmentNormal(i) : segmentNormal(i - 1);
        Vec2 normal{before.x + after.x, before.y + after.y};
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        float reach = points[i].width * 0.5f;
        if (length > 1e-6f) {
            normal = {normal.x / length, normal.y / length};
            const float cosHalf = normal.x * after.x + normal.y * after.y;
            reach /= std::max(cosHalf, 1.0f / kMaxMitre);
        } else {
            normal = after;
        }
        const Vec2 p = points[i].position;
        const Rgba8 c = ToRgba8(points[i].color);
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        mesh.vertices.push_back(MakeVertex(toScreen, {p.x + normal.x * reach, p.y + normal.y * reach}, c, u, 0.0f));
        mesh.vertices.push_back(MakeVertex(toScreen, {p.x - normal.x * reach, p.y - normal.y * reach}, c, u, 1.0f));
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = base + 2 * i;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine::render
