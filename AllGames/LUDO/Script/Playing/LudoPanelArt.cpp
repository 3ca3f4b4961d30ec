/*
 * Converts canvas sizes to pixels and draws rounded shapes for the art cache. `Card` takes its
 * radius from the caller and `Pill` derives it from the height; both hand over to `Rounded`, which
 * does the drawing and adds the shadow.
 */
#include "LUDO/Script/Playing/LudoPanelArt.h"

#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"

namespace LudoClassic {

using engine::render::ArtKit;
using engine::render::Picture;
using engine::render::ShapeStyle;

std::shared_ptr<Picture> LudoPanelArt::Card(const std::string& name, engine::Vec2 size, float radius,
                                            const ShapeStyle& style, std::optional<Shadow> shadow) {
    return Rounded(name, LudoSceneBuilder::Pixels(size.x), LudoSceneBuilder::Pixels(size.y),
                   static_cast<float>(LudoSceneBuilder::Pixels(radius)), style, shadow);
}

std::shared_ptr<Picture> LudoPanelArt::Pill(const std::string& name, engine::Vec2 size, const ShapeStyle& style,
                                            std::optional<Shadow> shadow) {
    // The radius comes from the converted height, and dividing by 2.0f keeps the fraction: 45
    // pixels give 22.5.
    const int height = LudoSceneBuilder::Pixels(size.y);
    return Rounded(name, LudoSceneBuilder::Pixels(size.x), height, height / 2.0f, style, shadow);
}

std::shared_ptr<Picture> LudoPanelArt::Rounded(const std::string& name, int width, int height, float radius,
                                               const ShapeStyle& style, std::optional<Shadow> shadow) {
    return LudoArtCache::Get(name, [=] {
        const engine::render::Image shape = ArtKit::RoundedRect(width, height, radius, style);
        // Passing an empty optional gives the bare shape; otherwise the shadow falls straight
        // down, with no sideways shift.
        return shadow ? ArtKit::WithShadow(shape, shadow->blur, 0, shadow->drop, shadow->colour) : shape;
    });
}

}  // namespace LudoClassic
