// The NUMBER variant's move cards at the bottom of the screen: the compact
// strip (six cards in a window that slides one card a used number; its
// button opens the grid) and the "view more" grid of every number in rows of
// eight, above the bottom bar, closed by its own button. Both are filled by
// LudoNumberUiManager::NumberGeneration from the card template made here.

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoHudArt.h"
#include "LUDO/Script/Playing/LudoHudWidgets.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Playing/StripWindow.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using Hud = LudoNumberUiManager;

// Side of a card in layout units, which Pixels() turns into a texture size where art is drawn. The
// card template, its label, both card pictures and the empty places all use it, so they stay the
// same size.
constexpr float kCardSize = 90.0f;
// Shared by the empty places, the width of the card row and StripWindow, so the three agree on how
// many cards show at once.
constexpr int kShownCards = 6;
constexpr engine::Vec2 kStripSize{800.0f, 116.0f};
constexpr float kStripX = -60.0f;
// The first card's centre, from the strip's centre.
constexpr float kFirstCardX = -kStripSize.x / 2.0f + 10.0f + Hud::kCardStep / 2.0f;
// At 348 from the strip's centre the 76 wide button covers x 310 to 386, inside the strip's edge
// at 400. The card places start at -390, so six steps stay clear of the button as long as
// kCardStep is at most 116: -390 + 6 * 116 = 306.
constexpr float kViewButtonX = kStripSize.x / 2.0f - 52.0f;
constexpr float kViewButtonSize = 76.0f;
constexpr float kGridBottomGap = 90.0f;
constexpr float kGridTitleHeight = 90.0f;
// The bars lie on the bottom bar: a light, short shadow.
constexpr LudoPanelArt::Shadow kBarShadow{5, 3, FromBytes(0, 0, 0, 120)};

// Background for both the strip and the grid. The corner radius is half the height but at most 48,
// so the 116 high strip gets 48 rather than 58.
std::shared_ptr<render::Picture> Bar(const std::string& name, engine::Vec2 size) {
    return LudoPanelArt::Card(name, size, std::min(size.y / 2.0f, 48.0f),
                              ShapeStyle::Gradient(FromBytes(40, 24, 90, 235), FromBytes(20, 12, 50, 235))
                                  .WithOutline(render::WithAlpha(render::kWhite, 0.3f), 1.5f),
                              kBarShadow);
}

// The flag picks both the art key and the chevron's direction, so the two buttons do not share a
// picture. The click action is left to the caller, which adds its listener to the returned button.
engine::ui::Button& ViewButton(engine::SceneObject& parent, const std::string& name, bool up, engine::Vec2 at) {
    auto& image = ScreenBuilder::Picture(
        parent, name,
        LudoArtCache::Get(up ? "viewMore" : "viewLess",
                          [up] {
                              render::Image button =
                                  ArtKit::Circle(Pixels(kViewButtonSize),
                                                 ShapeStyle::Gradient(FromBytes(126, 87, 194), FromBytes(81, 45, 168))
                                                     .WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f));
                              button.Composite(LudoHudArt::Chevron(Pixels(kViewButtonSize), up), 0, 0);
                              return button;
                          }),
        at, {kViewButtonSize, kViewButtonSize});
    image.SetAcceptsTouches(true);
    return image.Object().AddComponent<engine::ui::Button>();
}

engine::ObjectTemplate CardTemplate() {
    // The recipe captures nothing, so the manager can keep the template after the builder has
    // returned. The Image gets no picture and the Text no words here: the two card pictures are
    // handed to the manager separately.
    return engine::ObjectTemplate("MoveCard", [](engine::SceneObject& copy) {
        copy.transform.rectSize = {kCardSize, kCardSize};
        copy.AddComponent<engine::ui::Image>();
        auto& label = copy.CreateChild("Label");
        label.transform.rectSize = {kCardSize, kCardSize};
        auto& text = label.AddComponent<engine::ui::Text>();
        text.SetFontSize(48);
        text.SetBold(true);
        text.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        text.SetAlignment(engine::ui::HorizontalAlignment::Center, engine::ui::VerticalAlignment::Middle);
        text.SetWrap(false);
    });
}

}  // namespace

void LudoSceneBuilder::BuildNumberStrip(LudoSceneParts& parts, engine::SceneObject& bar) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.movePerFab = CardTemplate();
    hud.normalImageForNumbersBG =
        LudoArtCache::Get("moveCard", [] { return LudoHudArt::MoveCard(Pixels(kCardSize), false); });
    hud.highLightImage = LudoArtCache::Get("moveCardLit", [] { return LudoHudArt::MoveCard(Pixels(kCardSize), true); });

    // Everything of the variant's numbers, shown by the seating in NUMBER only.
    auto& view = ScreenBuilder::Group(bar, "NumberView", {0.0f, 0.0f});
    hud.numberView = &view;

    // The compact strip: empty card places under the cards the sign-up deals.
    auto& strip =
        ScreenBuilder::Picture(view, "SmallView", Bar("numberStrip", kStripSize), {kStripX, 0.0f}, kStripSize);
    const auto place = LudoArtCache::Get("numberSlot", [] {
        return ArtKit::RoundedRect(Pixels(kCardSize), Pixels(kCardSize), Pixels(16),
                                   ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.07f))
                                       .WithOutline(render::WithAlpha(render::kWhite, 0.22f), 1.5f));
    });
    for (int i = 0; i < kShownCards; ++i) {
        ScreenBuilder::Picture(strip.Object(), "Place" + std::to_string(i), place,
                               {kFirstCardX + static_cast<float>(i) * Hud::kCardStep, 0.0f}, {kCardSize, kCardSize});
    }
    auto& viewPort = ScreenBuilder::Group(strip.Object(), "ViewPort", {0.0f, 0.0f});
    // The group's origin is the centre of the first place, so a card at local x of k * kCardStep
    // lies exactly over place k.
    auto& cards = ScreenBuilder::Group(viewPort, "Cards", {kFirstCardX, 0.0f});
    cards.transform.rectSize = {Hud::kCardStep * kShownCards, kCardSize};
    // The window gets the same count and step that laid out the places. If they differed, its
    // cards would no longer match the places beneath them.
    auto& window = viewPort.AddComponent<StripWindow>();
    window.cards = &cards;
    window.shownCards = kShownCards;
    window.cardStep = Hud::kCardStep;
    hud.viewPort = &viewPort;
    hud.perFabParent = &cards;
    hud.smallViewPart = &strip.Object();
    // The captured reference names the manager itself and not a local, so the listener stays valid
    // after this function returns. The manager must outlive the button.
    ViewButton(strip.Object(), "ViewMoreBtn", true, {kViewButtonX, 0.0f}).AddClickListener([&hud] {
        hud.SmallToBig();
    });

    // The grid of every number, three rows for the usual 24, opening upwards.
    const float gridHeight = 3.0f * Hud::kCardRowHeight + Hud::kCardListMargin;
    // A full row has 20 units to spare on each side. Half the height minus kGridBottomGap as the
    // centre keeps the bottom edge 90 below the view's centre whatever the height, so a taller
    // grid grows upwards only.
    const engine::Vec2 gridSize{Hud::kCardsPerRow * Hud::kCardStep + 40.0f, gridHeight + kGridTitleHeight + 20.0f};
    auto& grid = ScreenBuilder::Picture(view, "BigView", Bar("numberGrid", gridSize),
                                        {0.0f, gridSize.y / 2.0f - kGridBottomGap}, gridSize);
    grid.SetAcceptsTouches(true);
    // The title's box is narrowed and moved left to make room for the closing button: it ends 200
    // short of the grid's right edge, and the button begins 98 short of it.
    LudoHudWidgets::Label(grid.Object(), *parts.languageHandler, "Title", "Numbers_Title",
                          {-80.0f, gridSize.y / 2.0f - kGridTitleHeight / 2.0f}, {gridSize.x - 240.0f, 70.0f},
                          {38, LudoHudWidgets::kGoldText, true});
    ViewButton(grid.Object(), "ViewLessBtn", false,
               {gridSize.x / 2.0f - 60.0f, gridSize.y / 2.0f - kGridTitleHeight / 2.0f})
        .AddClickListener([&hud] { hud.BigToSmall(); });
    // Moved down by half the title height, the list has 100 units above it, 90 of them for the
    // title, and 10 below.
    auto& list = ScreenBuilder::Group(grid.Object(), "Cards", {0.0f, -kGridTitleHeight / 2.0f});
    list.transform.rectSize = {Hud::kCardsPerRow * Hud::kCardStep, gridHeight};
    hud.perFabParents = &list;
    hud.bigViewPart = &grid.Object();
    grid.Object().SetActive(false);

    // Only the outer group depends on the variant. The strip and the grid are built and linked in
    // either case, so the manager's pointers are filled even when the group stays hidden.
    view.SetActive(parts.data.IsNumber());
}

}  // namespace LudoClassic
