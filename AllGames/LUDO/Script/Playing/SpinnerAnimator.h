#pragma once
// Turns its object at a steady speed while it is enabled: the waiting mark of
// the reconnection overlay, which the HUD enables and disables as a whole. It
// counts unscaled time, so that a paused game still shows that it is working.
//
// Main thread only.

#include "engine/Component.h"

namespace LudoClassic {

class SpinnerAnimator : public engine::Component {
public:
    // Clockwise, one turn in 1.2 s.
    static constexpr float kDefaultDegreesPerSecond = -300.0f;

    float degreesPerSecond = kDefaultDegreesPerSecond;

protected:
    void OnUpdate() override;
};

}  // namespace LudoClassic
