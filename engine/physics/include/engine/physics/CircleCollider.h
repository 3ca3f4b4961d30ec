#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A disc (Collider.h); a fruit, a bomb, the blade's tip.
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    void MakeFixture(BodyRecord& body, Vec2 centreMetres, float angleRadians) override;

    float radius_;
};

}  // namespace engine::physics
