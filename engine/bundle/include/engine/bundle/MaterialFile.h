#pragma once
// The text form of a material asset inside a bundle:
//
//   {"name":"BladeTrail","color":"#FFFFFFFF","texture":"trail","shader":"Particles/Additive"}
//
// "name" and "shader" are required; "color" (default white) and "texture"
// (default none) are optional. The shader read here is a stand-in carrying the
// name only, to be re-bound by the running program's ShaderRegistry.

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialFile {
public:
    // The material, or why the text is not one.
    static base::Result<Material> Parse(std::string_view text);
    static std::string ToJson(const Material& material);
};

}  // namespace engine
