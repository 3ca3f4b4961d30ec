#pragma once
// The material a renderer on this object draws with: a line, trail or
// particle renderer, or a text widget's font. Renderers that honour materials
// read their tint and texture from the slot of their object; the loaders that
// fetch materials from a resource bundle replace or re-bind what it holds.

#include <memory>

#include "engine/Component.h"
#include "engine/bundle/Material.h"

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
