#pragma once
// Building blocks of the HUD's panels, drawn once per size and colour through
// the art cache: a popup's card with its title ribbon, localized labels,
// pill buttons with a caption and an optional icon, and the round close
// control. Positions and sizes are canvas units.

#include <functional>
#include <memory>
#include <string>

#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Image.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LanguageHandler;

class LudoHudWidgets {
public:
    struct Colours {
        engine::Color top;
        engine::Color bottom;
    };
    static const Colours kGreen;
    static const Colours kRed;
    static const Colours kBlue;
    static const Colours kGold;
    static const engine::Color kGoldText;
    static const engine::Color kCardTitle;

    // Gives the popup content `card` (child 1 of a popup panel) a picture
    // drawn at its size, gold-edged, and a ribbon with the localized title.
    static void DressCard(engine::SceneObject& card, LanguageHandler& language, const std::string& titleKey);

    // A label whose text is the localized text of `key`.
    static engine::ui::Text& Label(engine::SceneObject& parent, LanguageHandler& language, const std::string& name,
                                   const std::string& key, engine::Vec2 position, engine::Vec2 size,
                                   const MGPSDK::LabelStyle& style);

    // A pill button with its localized caption (and an icon before it, if given).
    static engine::ui::Button& Pill(engine::SceneObject& parent, LanguageHandler& language, const std::string& name,
                                    const std::string& captionKey, engine::Vec2 position, engine::Vec2 size,
                                    const Colours& colours, std::function<void()> onClick,
                                    const engine::render::Image* icon = nullptr);

    // The round close control at the card's top-right corner.
    static engine::ui::Button& Close(engine::SceneObject& card, std::function<void()> onClick);
};

}  // namespace LudoClassic
