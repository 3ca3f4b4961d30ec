#pragma once
// A picture from a resource bundle, still in its file form (PNG or SVG); the
// drawing back end decodes it when it uploads it.

#include <string>

namespace engine {

struct TextureAsset {
    std::string name;
    std::string fileData;
};

}  // namespace engine
