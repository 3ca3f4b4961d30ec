/*
 * Swaps a renderer's material for the resource container's one of the same asset name and re-binds
 * its shader. AssignTo joins the two other steps, and each tolerates a missing material.
 */
#include "Scripts/MaterialLoading/MaterialLoading.h"

#include <string>

#include "MGPAllResourceContainer.h"
#include "engine/Log.h"

namespace MGPSDK {

std::shared_ptr<engine::Material> MaterialLoading::FetchFor(const engine::MaterialSlot* renderer) {
    // The container exists only once its object is up, so a null instance counts as nothing found.
    if (renderer == nullptr || !renderer->GetMaterial() || MGPAllResourceContainer::instance == nullptr) {
        return nullptr;
    }
    const std::string assetName = engine::MaterialAssetName(renderer->GetMaterial()->name);
    return MGPAllResourceContainer::instance->GetParticleMatirial(assetName);
}

void MaterialLoading::RebindShader(engine::Material* material, const engine::ShaderRegistry& shaders) {
    if (material != nullptr)
        shaders.Rebind(*material);
}

std::shared_ptr<engine::Material> MaterialLoading::AssignTo(engine::MaterialSlot* renderer, std::string_view loaderName,
                                                            const engine::ShaderRegistry& shaders) {
    if (renderer == nullptr) {
        engine::Log::Warning(loaderName, "No renderer material on this object");
        return nullptr;
    }
    auto fetched = FetchFor(renderer);
    if (fetched) {
        renderer->SetMaterial(fetched);
    } else {
        const std::string name = renderer->GetMaterial() ? renderer->GetMaterial()->name : std::string();
        engine::Log::Warning(loaderName, "Particle Material Not Found ==> " + engine::MaterialAssetName(name));
    }
    // The material is read again because SetMaterial may have just replaced it. This also runs
    // when the fetch failed, so the renderer's own material gets its shader re-bound.
    RebindShader(renderer->GetMaterial().get(), shaders);
    return fetched;
}

}  // namespace MGPSDK
