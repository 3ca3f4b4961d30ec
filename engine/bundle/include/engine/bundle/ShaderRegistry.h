#pragma once
// The shaders the running program has, by name.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderRegistry {
public:
    // The registry of this program, holding the built-in shaders
    // (see kBuiltInShaders in ShaderRegistry.cpp).
    static ShaderRegistry& Program();

    std::shared_ptr<const Shader> Register(std::string name, BlendMode blend);
    // Nothing for a name the program does not have.
    std::shared_ptr<const Shader> Find(std::string_view name) const;

    // Replaces the material's shader by the registered one of the same name.
    // A material whose shader name is unknown (or that has none) keeps its
    // shader; the return value says whether it was re-bound.
    bool Rebind(Material& material) const;

private:
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders_;
};

}  // namespace engine
