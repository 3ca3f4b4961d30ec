/*
 * Turns a size in world units into a Box2D box in metres and attaches it to the body it is given.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>

#include "BodyRecord.h"
#include "Units.h"

namespace engine::physics {

void BoxCollider::SetSize(Vec2 size) {
    size_ = {size.x > 0.0f ? size.x : 0.0f, size.y > 0.0f ? size.y : 0.0f};
    ShapeChanged();
}

void BoxCollider::MakeFixture(BodyRecord& body, Vec2 centreMetres, float angleRadians) {
    // SetAsBox takes half sizes: 200 units at 100 a metre give 1 m. The lower bound keeps a zero
    // size from making a degenerate polygon.
    const float halfWidth = std::max(0.5f * size_.x / body.UnitsPerMetre(), kSmallestShapeMetres);
    const float halfHeight = std::max(0.5f * size_.y / body.UnitsPerMetre(), kSmallestShapeMetres);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, ToB2(centreMetres), angleRadians);
    body.Attach(*this, shape);
}

}  // namespace engine::physics
