#pragma once
// The steps the games' material loaders share. A scene loaded from a bundle
// holds materials whose shaders are stand-ins; the loaders fetch the resource
// bundle's material of the same asset name and re-bind shaders by name to the
// ones the running program has.

#include <memory>
#include <string_view>

#include "engine/bundle/ShaderRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"

namespace MGPSDK {

class MaterialLoading {
public:
    // The resource container's material named after the renderer's current
    // material (the part of its name before the first blank); nothing when the
    // renderer has no material or the container has no such asset.
    static std::shared_ptr<engine::Material> FetchFor(const engine::MaterialSlot* renderer);

    // Looks the material's shader up by its name and sets the program's one;
    // an unknown name leaves the shader as it was.
    static void RebindShader(engine::Material* material,
                             const engine::ShaderRegistry& shaders = engine::ShaderRegistry::Program());

    // The particle loader's rule: put the fetched material on the renderer, or
    // log its asset name and keep the renderer's own; then re-bind the shader
    // of whatever the renderer now draws with. Returns the fetched material.
    static std::shared_ptr<engine::Material> AssignTo(
        engine::MaterialSlot* renderer, std::string_view loaderName,
        const engine::ShaderRegistry& shaders = engine::ShaderRegistry::Program());
};

}  // namespace MGPSDK
