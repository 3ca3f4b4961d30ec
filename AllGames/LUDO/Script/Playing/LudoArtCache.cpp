/*
 * Keeps each drawn picture in one map shared by the process, keyed by name.
 */
#include "LUDO/Script/Playing/LudoArtCache.h"

#include "engine/render/Colors.h"

namespace LudoClassic {

std::map<std::string, std::shared_ptr<engine::render::Picture>>& LudoArtCache::Pictures() {
    static std::map<std::string, std::shared_ptr<engine::render::Picture>> pictures;
    return pictures;
}

std::shared_ptr<engine::render::Picture> LudoArtCache::Get(const std::string& name,
                                                           const std::function<engine::render::Image()>& draw) {
    auto& pictures = Pictures();
    // The name alone decides a hit, and draw is not called then; two drawings under one name would
    // both get the first picture.
    if (const auto it = pictures.find(name); it != pictures.end())
        return it->second;
    auto picture = engine::render::Picture::Make(draw());
    pictures.emplace(name, picture);
    return picture;
}

std::string LudoArtCache::Name(engine::Color colour) {
    const engine::render::Rgba8 c = engine::render::ToRgba8(colour);
    // Opaque red gives "255,0,0,255"; the commas keep 1,23 and 12,3 apart.
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace LudoClassic
