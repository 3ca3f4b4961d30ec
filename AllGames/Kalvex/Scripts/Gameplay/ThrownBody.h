#pragma once
// The motion of a thrown fruit or bomb as the pause needs it: its velocity,
// and whether every axis is frozen. The physics back end reads and writes it
// each step; while frozen the object stays exactly where it is.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace Kalvex {

class ThrownBody : public engine::Component {
public:
    engine::Vec2 velocity;
    float angularVelocity = 0.0f;

    bool IsFrozen() const { return frozen_; }
    // Stops the object on every axis (position and rotation).
    void Freeze();
    // Lets it move again, falling from `verticalSpeed`.
    void Release(float verticalSpeed);

private:
    bool frozen_ = false;
};

}  // namespace Kalvex
