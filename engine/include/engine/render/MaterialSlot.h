#pragma once
// The material that the renderer on this object draws with: a line, trail or
// particle renderer, or a text widget's font material. The material stays
// beside the renderer rather than inside it, so that every kind of renderer
// shares one place where a scene's materials are found; the loaders that fetch
// materials from a resource bundle replace or re-bind what a slot holds.

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialSlot : public Component {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> material) : material_(std::move(material)) {}

    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
