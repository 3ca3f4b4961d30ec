#include "engine/render/SignedDistance.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

float SignedDistance::Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SignedDistance::Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float SignedDistance::RoundedBox(float px, float py, Vec2 centre, float halfW, float halfH, float radius) {
    radius = std::min({radius, halfW, halfH});
    const float qx = std::abs(px - centre.x) - (halfW - radius);
    const float qy = std::abs(py - centre.y) - (halfH - radius);
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SignedDistance::Polygon(std::span<const Vec2> corners, float px, float py) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 a = corners[j];
        const Vec2 b = corners[i];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float wx = px - a.x;
        const float wy = py - a.y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, Length(wx - ex * t, wy - ey * t));
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey)
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace engine::render
