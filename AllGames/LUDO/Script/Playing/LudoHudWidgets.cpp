/*
 * Builds the parts of a HUD panel as children of the scene object it is given. Each picture is
 * requested by a name that tells its variants apart, so a change to a drawing that depends on a
 * new value needs that value in the name too. Captions and titles go through one label method,
 * which ties the text to a language key. The card's rect size is read when a method runs, so it
 * must be set before the card is dressed or given its close control.
 */
#include "LUDO/Script/Playing/LudoHudWidgets.h"

#include <utility>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoHudArt.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;

constexpr float kCardRadius = 48.0f;
constexpr engine::Vec2 kRibbonSize{560.0f, 110.0f};
constexpr float kCloseSize = 96.0f;
constexpr float kCloseInset = 18.0f;
const engine::Color kShadow = FromBytes(0, 0, 0, 140);

// The size part of a picture's name, taken from the same Pixels conversion for both sides. Sizes
// that convert alike share a name.
std::string SizeName(engine::Vec2 size) {
    return std::to_string(Pixels(size.x)) + "x" + std::to_string(Pixels(size.y));
}

}  // namespace

const LudoHudWidgets::Colours LudoHudWidgets::kGreen{FromBytes(102, 187, 106), FromBytes(46, 125, 50)};
const LudoHudWidgets::Colours LudoHudWidgets::kRed{FromBytes(239, 83, 80), FromBytes(183, 28, 28)};
const LudoHudWidgets::Colours LudoHudWidgets::kBlue{FromBytes(66, 165, 245), FromBytes(21, 101, 192)};
const LudoHudWidgets::Colours LudoHudWidgets::kGold{FromBytes(255, 202, 40), FromBytes(255, 143, 0)};
const engine::Color LudoHudWidgets::kGoldText = FromBytes(255, 213, 79);
const engine::Color LudoHudWidgets::kCardTitle = FromBytes(74, 20, 140);

// A card without an Image component gets no background but still gets its ribbon. The card
// picture's name holds only the size because its radius, gradient and outline are fixed here.
void LudoHudWidgets::DressCard(engine::SceneObject& card, LanguageHandler& language, const std::string& titleKey) {
    const engine::Vec2 size = card.transform.rectSize;
    if (auto* image = card.GetComponent<engine::ui::Image>()) {
        image->SetPicture(LudoPanelArt::Card("hudCard" + SizeName(size), size, kCardRadius,
                                             ShapeStyle::Gradient(FromBytes(94, 53, 177), FromBytes(49, 27, 146))
                                                 .WithOutline(render::WithAlpha(kGoldText, 0.9f), 3.0f)));
        // A touch on the card must not fall through to the board under it.
        image->SetAcceptsTouches(true);
    }
    // The ribbon is centred on the card's top edge: on a card 800 high it sits at y 400, so 55 of
    // its 110 units stand above the card.
    auto& ribbon = ScreenBuilder::Picture(
        card, "Ribbon",
        LudoPanelArt::Pill(
            "hudRibbon", kRibbonSize,
            ShapeStyle::Gradient(kGold.top, kGold.bottom).WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f)),
        {0.0f, size.y / 2.0f}, kRibbonSize);
    Label(ribbon.Object(), language, "Title", titleKey, {0.0f, 2.0f}, {kRibbonSize.x - 40.0f, kRibbonSize.y - 14.0f},
          {42, kCardTitle, true});
}

engine::ui::Text& LudoHudWidgets::Label(engine::SceneObject& parent, LanguageHandler& language, const std::string& name,
                                        const std::string& key, engine::Vec2 position, engine::Vec2 size,
                                        const MGPSDK::LabelStyle& style) {
    // The label is built with empty text; the key handed to the language handler is what decides
    // its wording.
    auto& label = ScreenBuilder::Label(parent, name, "", position, size, style);
    language.AddTextController(label.Object(), key);
    return label;
}

engine::ui::Button& LudoHudWidgets::Pill(engine::SceneObject& parent, LanguageHandler& language,
                                         const std::string& name, const std::string& captionKey, engine::Vec2 position,
                                         engine::Vec2 size, const Colours& colours, std::function<void()> onClick,
                                         const engine::render::Image* icon) {
    // Only the size and the top colour enter the name. Two colour pairs with the same top but
    // different bottoms would share one picture, so a new pair needs a top colour of its own.
    const std::string pictureName = "hudPill" + SizeName(size) + LudoArtCache::Name(colours.top);
    auto& image =
        ScreenBuilder::Picture(parent, name,
                               LudoPanelArt::Pill(pictureName, size,
                                                  ShapeStyle::Gradient(colours.top, colours.bottom)
                                                      .WithOutline(render::WithAlpha(render::kWhite, 0.55f), 2.0f)),
                               position, size);
    image.SetAcceptsTouches(true);
    // With an icon, a 400 by 100 pill has a 50 unit icon centred at x -145, ending at -120. The
    // caption moves right by 30 and narrows to 304, so its box runs from -122 to 182 and starts
    // about where the icon ends. Without an icon it is 364 wide and centred.
    const float iconSize = size.y * 0.5f;
    const float captionShift = icon != nullptr ? iconSize * 0.6f : 0.0f;
    if (icon != nullptr) {
        ScreenBuilder::Picture(image.Object(), "Icon", *icon, {-size.x / 2.0f + size.y * 0.55f, 2.0f},
                               {iconSize, iconSize});
    }
    Label(image.Object(), language, "Caption", captionKey, {captionShift, 4.0f},
          {size.x - 36.0f - 2.0f * captionShift, size.y - 16.0f},
          {static_cast<int>(size.y * 0.38f), render::kWhite, true})
        .SetWrap(false);
    auto& button = image.Object().AddComponent<engine::ui::Button>();
    button.AddClickListener(std::move(onClick));
    return button;
}

// The name needs no size because the control has one fixed size. Its centre lies 18 units inside
// both edges, so on a 900 by 1200 card it is at (432, 582) and reaches 30 units past the corner.
engine::ui::Button& LudoHudWidgets::Close(engine::SceneObject& card, std::function<void()> onClick) {
    const engine::Vec2 size = card.transform.rectSize;
    auto& image = ScreenBuilder::Picture(
        card, "CloseBtn",
        LudoArtCache::Get(
            "hudClose",
            [] { return ArtKit::WithShadow(LudoHudArt::CloseButton(Pixels(kCloseSize)), 3, 0, 2, kShadow); }),
        {size.x / 2.0f - kCloseInset, size.y / 2.0f - kCloseInset}, {kCloseSize, kCloseSize});
    image.SetAcceptsTouches(true);
    auto& button = image.Object().AddComponent<engine::ui::Button>();
    button.AddClickListener(std::move(onClick));
    return button;
}

}  // namespace LudoClassic
