#pragma once
// The rounded shapes of the Ludo scene's panels (cards, toasts, banners,
// pills) as pictures drawn once per process through the art cache, most of
// them over a soft drop shadow. Sizes and radii are canvas units; the name
// is the cache key and must spell every parameter that differs.

#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Picture.h"

namespace LudoClassic {

class LudoPanelArt {
public:
    // The shadow under a shape, in pixels: its blur and how far it drops.
    struct Shadow {
        int blur;
        int drop;
        engine::Color colour;
    };
    // Under the cards and toasts.
    static constexpr Shadow kCardShadow{6, 4, engine::render::FromBytes(0, 0, 0, 140)};
    // Under the pill buttons and ribbons, which lie closer to the card.
    static constexpr Shadow kPillShadow{4, 3, engine::render::FromBytes(0, 0, 0, 140)};

    // A rounded rectangle of `size` whose corners have `radius`.
    static std::shared_ptr<engine::render::Picture> Card(const std::string& name, engine::Vec2 size, float radius,
                                                         const engine::render::ShapeStyle& style,
                                                         std::optional<Shadow> shadow = kCardShadow);
    // A rounded rectangle with round ends: the radius is half its height in
    // pixels, so that an odd pixel height still ends in half circles.
    static std::shared_ptr<engine::render::Picture> Pill(const std::string& name, engine::Vec2 size,
                                                         const engine::render::ShapeStyle& style,
                                                         std::optional<Shadow> shadow = kPillShadow);

private:
    static std::shared_ptr<engine::render::Picture> Rounded(const std::string& name, int width, int height,
                                                            float radius, const engine::render::ShapeStyle& style,
                                                            std::optional<Shadow> shadow);
};

}  // namespace LudoClassic
