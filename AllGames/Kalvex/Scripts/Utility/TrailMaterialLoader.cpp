/*
 * Re-binds the shader of the material FetchFor returns, without itself assigning that material to
 * the slot.
 */
#include "TrailMaterialLoader.h"

#include "Scripts/MaterialLoading/MaterialLoading.h"
#include "engine/SceneObject.h"

namespace Kalvex {

void TrailMaterialLoader::OnStart() {
    myMatirial = MGPSDK::MaterialLoading::FetchFor(Object().GetComponent<engine::MaterialSlot>());
    MGPSDK::MaterialLoading::RebindShader(myMatirial.get());
}

}  // namespace Kalvex
