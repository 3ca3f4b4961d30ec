#pragma once
// Fixes, once when it starts, the material of its line renderer: it fetches
// the resource bundle's material of the same asset name and re-binds that
// material's shader. The renderer keeps drawing with its own material.

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"

namespace Kalvex {

class LineMaterialLoader : public engine::Component {
public:
    std::shared_ptr<engine::Material> myMatirial;

protected:
    void OnStart() override;
};

}  // namespace Kalvex
