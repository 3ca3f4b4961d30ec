#include "engine/physics/CircleCollider.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "BodyRecord.h"
#include "Units.h"

namespace engine::physics {

void CircleCollider::SetRadius(float radius) {
    radius_ = radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

void CircleCollider::MakeFixture(BodyRecord& body, Vec2 centreMetres, float) {
    b2CircleShape shape;
    shape.m_radius = std::max(radius_ / body.UnitsPerMetre(), kSmallestShapeMetres);
    shape.m_p = ToB2(centreMetres);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = IsTrigger();
    fixture.density = 1.0f;  // the body's own mass replaces what the density gives
    body.Attach(*this, fixture);
}

}  // namespace engine::physics
