/*
 * Adds to the object's rotation on unscaled time, so the game's pace doesn't matter.
 */
#include "Gameplay/Spinner.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Kalvex {

void Spinner::OnUpdate() {
    Object().transform.rotation += kDegreesPerSecond * static_cast<float>(GetRuntime().GetTime().UnscaledDelta());
}

}  // namespace Kalvex
