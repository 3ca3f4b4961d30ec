/*
 * Reads an object's tint and blend mode from its material; without a slot or material the default
 * style stands, and without a shader the default blend does.
 */
#include "engine/ui/MaterialStyle.h"

#include "engine/SceneObject.h"
#include "engine/render/MaterialSlot.h"

namespace engine::ui {

MaterialStyle MaterialStyle::Of(const SceneObject& object) {
    MaterialStyle style;
    const auto* slot = object.GetComponent<MaterialSlot>();
    if (slot == nullptr || !slot->GetMaterial())
        return style;
    const Material& material = *slot->GetMaterial();
    style.tint = material.color;
    if (material.shader)
        style.blend = material.shader->Blend();
    return style;
}

}  // namespace engine::ui
