/*
 * Once at start, hands its object's renderer slot to MaterialLoading::AssignTo and keeps the
 * material that comes back.
 */
#include "ParticalEffectMatirialLoader.h"

#include "Scripts/MaterialLoading/MaterialLoading.h"
#include "engine/SceneObject.h"

namespace Kalvex {

void ParticalEffectMatirialLoader::OnStart() {
    myParticalsRendarer = Object().GetComponent<engine::MaterialSlot>();
    myMatirial = MGPSDK::MaterialLoading::AssignTo(myParticalsRendarer, "ParticalEffectMatirialLoader");
}

}  // namespace Kalvex
