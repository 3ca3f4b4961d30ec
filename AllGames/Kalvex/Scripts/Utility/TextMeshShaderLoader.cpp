/*
 * Re-binds the shader of its text's material in place; an object without a material slot is
 * skipped.
 */
#include "TextMeshShaderLoader.h"

#include "Scripts/MaterialLoading/MaterialLoading.h"
#include "engine/SceneObject.h"

namespace Kalvex {

void TextMeshShaderLoader::OnStart() {
    const auto* font = Object().GetComponent<engine::MaterialSlot>();
    if (font != nullptr)
        MGPSDK::MaterialLoading::RebindShader(font->GetMaterial().get());
}

}  // namespace Kalvex
