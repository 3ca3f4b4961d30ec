/*
 * Keeps shaders by name and lets materials that carry only a shader name pick up the matching
 * registered one. Program builds the shared registry from the built-in table on first use.
 * Register adds to it or replaces, and Rebind goes through Find, so it sees later registrations
 * too.
 */
#include "engine/bundle/ShaderRegistry.h"

#include <array>
#include <utility>

namespace engine {

namespace {

struct BuiltInShader {
    const char* name;
    BlendMode blend;
};

// The shaders that the games' materials and fonts name.
constexpr std::array<BuiltInShader, 5> kBuiltInShaders = {{
    {"Sprites/Default", BlendMode::Alpha},
    {"UI/Default", BlendMode::Alpha},
    {"Particles/Additive", BlendMode::Additive},
    {"Particles/Alpha Blended", BlendMode::Alpha},
    {"TextMesh/Distance Field", BlendMode::Alpha},
}};

}  // namespace

ShaderRegistry& ShaderRegistry::Program() {
    static ShaderRegistry registry = [] {
        ShaderRegistry built;
        for (const auto& shader : kBuiltInShaders)
            built.Register(shader.name, shader.blend);
        return built;
    }();
    return registry;
}

std::shared_ptr<const Shader> ShaderRegistry::Register(std::string name, BlendMode blend) {
    // The name is copied into the shader first and moved into the key afterwards; the other way
    // round the shader would get a moved-from name.
    auto shader = std::make_shared<const Shader>(name, blend, /*registered=*/true);
    // Replacing a name affects later lookups only: materials already bound hold their own pointer
    // to the earlier shader.
    shaders_.insert_or_assign(std::move(name), shader);
    return shader;
}

std::shared_ptr<const Shader> ShaderRegistry::Find(std::string_view name) const {
    const auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

bool ShaderRegistry::Rebind(Material& material) const {
    if (!material.shader)
        return false;
    auto registered = Find(material.shader->Name());
    if (!registered)
        return false;
    material.shader = std::move(registered);
    return true;
}

}  // namespace engine
