#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A rectangle (Collider.h), turned with its object; walls, the blade's edge.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1.0f, 1.0f}) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

private:
    void MakeFixture(BodyRecord& body, Vec2 centreMetres, float angleRadians) override;

    Vec2 size_;
};

}  // namespace engine::physics
