#pragma once
// Fixes, once when it starts, the material of its particle (or other)
// renderer: the resource bundle's material of the same asset name replaces the
// renderer's own, and the shader is re-bound by name.

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"

namespace Kalvex {

class ParticalEffectMatirialLoader : public engine::Component {
public:
    engine::MaterialSlot* myParticalsRendarer = nullptr;
    std::shared_ptr<engine::Material> myMatirial;

protected:
    void OnStart() override;
};

}  // namespace Kalvex
