#include "engine/render/Material.h"

namespace engine {

std::string MaterialAssetName(const std::string& materialName) {
    return materialName.substr(0, materialName.find(' '));
}

}  // namespace engine
