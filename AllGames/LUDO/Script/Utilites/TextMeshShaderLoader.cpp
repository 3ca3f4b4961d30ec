/*
 * Rebinds the shader of the material in the object's slot at start, and does nothing without a
 * slot.
 */
#include "TextMeshShaderLoader.h"

#include "Scripts/MaterialLoading/MaterialLoading.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void TextMeshShaderLoader::OnStart() {
    const auto* font = Object().GetComponent<engine::MaterialSlot>();
    if (font != nullptr)
        MGPSDK::MaterialLoading::RebindShader(font->GetMaterial().get());
}

}  // namespace LudoClassic
