/*
 * Makes a Box2D circle in metres from a radius in world units; a new radius is reported through
 * ShapeChanged.
 */
#include "engine/physics/CircleCollider.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "BodyRecord.h"
#include "Units.h"

namespace engine::physics {

void CircleCollider::SetRadius(float radius) {
    // Negative and NaN radii become 0, which MakeFixture raises to the smallest shape.
    radius_ = radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

void CircleCollider::MakeFixture(BodyRecord& body, Vec2 centreMetres, float) {
    b2CircleShape shape;
    // At 120 units a metre, a radius of 60 becomes 0.5 m.
    shape.m_radius = std::max(radius_ / body.UnitsPerMetre(), kSmallestShapeMetres);
    shape.m_p = ToB2(centreMetres);
    body.Attach(*this, shape);
}

}  // namespace engine::physics
