#pragma once
// A font from a resource bundle: the TrueType file and the material its text
// is drawn with (a material asset of the same name, or the default text one).

#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {

struct FontAsset {
    std::string name;
    std::string fileData;
    std::shared_ptr<Material> material;
};

}  // namespace engine
