/*
 * Schedules the object's destruction once, counted from the component's start.
 */
#include "Gameplay/TimedRemoval.h"

#include "engine/SceneObject.h"

namespace Kalvex {

void TimedRemoval::OnStart() {
    CallAfter("TimedRemoval", seconds_, [this] { Object().Destroy(); });
}

}  // namespace Kalvex
