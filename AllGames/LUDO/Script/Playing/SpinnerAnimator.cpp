#include "LUDO/Script/Playing/SpinnerAnimator.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void SpinnerAnimator::OnUpdate() {
    float& rotation = Object().transform.rotation;
    const auto step = static_cast<float>(GetRuntime().GetTime().UnscaledDelta()) * degreesPerSecond;
    // Kept within one turn, so that a long wait loses no precision.
    rotation = std::fmod(rotation + step, 360.0f);
}

}  // namespace LudoClassic
