#pragma once
// The engine's material record: how a renderer colours and textures what it
// draws, and with which shader.

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/render/Shader.h"

namespace engine {

struct Material {
    std::string name;
    Color color;              // white
    std::string textureName;  // empty: untextured
    std::shared_ptr<const Shader> shader;
};

// The name under which a renderer's material is stored in a bundle: a
// renderer's own copy is named after the asset, a blank and a suffix
// ("BladeTrail (Instance)"), so the asset name is the part before the first blank.
std::string MaterialAssetName(const std::string& materialName);

}  // namespace engine
