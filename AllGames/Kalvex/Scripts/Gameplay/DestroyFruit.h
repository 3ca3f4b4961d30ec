#pragma once
// A removal wall below the screen: whatever falls into it leaves the thrown
// lists and is destroyed, a second later while play is live (so that its miss
// can show), at once otherwise. It tags its object "DownCol", by which a fruit
// knows it was missed.

#include "engine/Component.h"

namespace Kalvex {

class DestroyFruit : public engine::Component {
public:
    static constexpr double kRemovalDelaySeconds = 1.0;

protected:
    void OnWake() override;
    void OnTriggerEnter(engine::SceneObject& other) override;
};

}  // namespace Kalvex
