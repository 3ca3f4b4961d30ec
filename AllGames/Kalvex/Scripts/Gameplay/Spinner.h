#pragma once
// Turns its object steadily while it is shown: the "working on it" sign of
// the loading and matchmaking screens.

#include "engine/Component.h"

namespace Kalvex {

class Spinner : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -300.0f;  // clockwise

protected:
    void OnUpdate() override;
};

}  // namespace Kalvex
