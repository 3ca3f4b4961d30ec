// The HUD over the board: the top bar (settings, the game and variant, the
// network indicator with its latency), the variant's progress (moves left in
// NUMBER, the match clock in DICE), the emoji button and the number strip at
// the bottom, and the panels drawn over everything: settings, leave, help,
// count-down, reconnection, invite, emoji, seat information, no internet.

#include <algorithm>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/LanguageHandler/LanguageSelectPanel.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoHudArt.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;

// Heights are measured from the middle of the canvas with y upwards, so the top bar and the bottom
// bar lie on opposite sides of zero.
constexpr float kTopBarY = 872.0f;
constexpr float kProgressY = 772.0f;
constexpr float kBottomBarY = -848.0f;
constexpr int kPopupCardPixels = 256;
const engine::Color kLatencyGood = FromBytes(102, 187, 106);

// A corner radius of half the pixel height turns both ends into half circles. The size is given in
// canvas units and converted here.
render::Image Pill(engine::Vec2 size, engine::Color top, engine::Color bottom) {
    return ArtKit::RoundedRect(
        Pixels(size.x), Pixels(size.y), Pixels(size.y) / 2.0f,
        ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.3f), 1.5f));
}

// Creates the label empty and registers it with the language handler under its key, which makes
// the handler the source of its text. The handler must therefore be in parts before any HUD
// builder runs.
engine::ui::Text& Localized(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                            const std::string& key, engine::Vec2 position, engine::Vec2 size,
                            const MGPSDK::LabelStyle& style) {
    auto& label = ScreenBuilder::Label(parent, name, "", position, size, style);
    parts.languageHandler->AddTextController(label.Object(), key);
    return label;
}

// Builds a shadowed disc with an icon child and returns the button without a listener; binding it
// is up to the caller. The child's name "Icon" matters, because BuildEmoji looks it up to change
// the emoji button's face.
engine::ui::Button& RoundButton(engine::SceneObject& parent, const std::string& name, render::Image icon,
                                engine::Vec2 position, float size) {
    auto& image = ScreenBuilder::Picture(
        parent, name,
        ArtKit::WithShadow(
            ArtKit::Circle(Pixels(size), ShapeStyle::Gradient(FromBytes(126, 87, 194), FromBytes(81, 45, 168))
                                             .WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f)),
            4, 0, 3, FromBytes(0, 0, 0, 120)),
        position, {size + 16.0f, size + 16.0f});
    // The picture is 16 units larger than the disc to leave room for the shadow, so a button of
    // 104 takes a square of 120, and touches are accepted on that larger square.
    image.SetAcceptsTouches(true);
    ScreenBuilder::Picture(image.Object(), "Icon", std::move(icon), {0.0f, 2.0f}, {size * 0.56f, size * 0.56f});
    return image.Object().AddComponent<engine::ui::Button>();
}

// Besides drawing the bar, this hands out the pointers others use later: the settings button, the
// back button's canvas, and the network indicator with its latency label.
void BuildTopBar(LudoSceneParts& parts) {
    engine::SceneObject& canvas = *parts.canvas;
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    LudoNumberUiManager& hud = *parts.ludoNumberUiManager;
    auto& bar = ScreenBuilder::Group(canvas, "TopBar", {0.0f, kTopBarY});
    // The gradient changes only from top to bottom, so a strip 4 pixels wide can be stretched
    // across the 1600 units.
    ScreenBuilder::Picture(bar, "Band",
                           ArtKit::LinearGradient(4, 64, render::WithAlpha(render::kBlack, 0.45f),
                                                  render::WithAlpha(render::kBlack, 0.0f)),
                           {0.0f, 30.0f}, {1600.0f, 200.0f});

    auto& settings = RoundButton(bar, "SettingBtn", LudoBoardArt::Gear(Pixels(64)), {-462.0f, 0.0f}, 104.0f);
    settings.AddClickListener([&hud] { hud.OnClickSettingBtn(); });
    controller.settingBtn = &settings;

    // The way out, on a canvas of its own that rises over the private table's
    // invitation while it is open, so that a host who waits can still leave.
    auto& backCanvas = ScreenBuilder::Canvas(canvas.GetScene(), "BackBtnCanvas");
    // The canvas component is used on the next line without a test, so ScreenBuilder::Canvas has
    // to have attached one.
    hud.backBtnCanvas = backCanvas.GetComponent<engine::ui::Canvas>();
    hud.backBtnCanvas->SetSortingOrder(LudoNumberUiManager::kBackButtonNormal);
    // Repeats the top bar's height on the second canvas, so that offsets mean the same on both.
    // The back button ends up at 872 - 132 = 740.
    auto& backBar = ScreenBuilder::Group(backCanvas, "TopBar", {0.0f, kTopBarY});
    auto& back = RoundButton(backBar, "BackBtn", LudoHudArt::ExitIcon(Pixels(64)), {462.0f, -132.0f}, 84.0f);
    back.AddClickListener([&hud] { hud.ExitYesBtn(); });

    auto& title =
        ScreenBuilder::Picture(bar, "Title", Pill({440.0f, 96.0f}, FromBytes(255, 202, 40), FromBytes(255, 143, 0)),
                               {0.0f, 0.0f}, {440.0f, 96.0f});
    // Dice is the fall-through case: an empty or unknown variant name gets the dice title.
    // BuildHelp picks its rules in the same order, so title and rules agree.
    const std::string variantKey = parts.data.IsNumber()    ? "variant_number"
                                   : parts.data.IsClassic() ? "variant_classic"
                                                            : "variant_dice";
    Localized(parts, title.Object(), "Variant", variantKey, {0.0f, 2.0f}, {420.0f, 90.0f},
              {40, FromBytes(74, 20, 140), true});

    auto& indicator = ScreenBuilder::Picture(bar, "NetworkIndicator", LudoBoardArt::SignalBars(Pixels(56)),
                                             {420.0f, 12.0f}, {56.0f, 56.0f});
    // The indicator starts in the good-latency colour and its label starts empty; both are reached
    // later through the pointers in parts.
    indicator.SetColor(kLatencyGood);
    parts.networkIndicator = &indicator.Object();
    parts.networkLatencyText = &ScreenBuilder::Label(indicator.Object(), "Latency", "", {0.0f, -50.0f}, {140.0f, 36.0f},
                                                     {26, render::kWhite, true});
}

// Builds both pills in every variant, so moveText, timerText and the two view pointers are set
// whatever the mode. They share one position, which works because at most one is active: moves for
// NUMBER, the clock for DICE, neither for CLASSIC.
void BuildProgress(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    LudoNumberUiManager& hud = *parts.ludoNumberUiManager;
    // Wide enough for the label on one line in every language.
    const engine::Vec2 size{400.0f, 76.0f};
    // A lambda rather than one shared image, so each of the two pictures gets an image of its own.
    const auto pill = [&] { return Pill(size, FromBytes(40, 24, 90, 230), FromBytes(20, 12, 50, 230)); };

    auto& moves = ScreenBuilder::Picture(*parts.canvas, "MovesLeft", pill(), {0.0f, kProgressY}, size);
    Localized(parts, moves.Object(), "Label", "Moves_Left", {-40.0f, 2.0f}, {290.0f, 70.0f},
              {28, render::WithAlpha(render::kWhite, 0.85f), true})
        .SetWrap(false);
    // The literal 24, like the clock's 05:00 below, is only the text shown until something writes
    // to the label.
    controller.moveText = &ScreenBuilder::Label(moves.Object(), "Count", "24", {148.0f, 2.0f}, {80.0f, 70.0f},
                                                {38, FromBytes(255, 213, 79), true});
    hud.moveLeft = &moves.Object();
    moves.Object().SetActive(parts.data.IsNumber());

    auto& clock = ScreenBuilder::Picture(*parts.canvas, "MatchTimer", pill(), {0.0f, kProgressY}, size);
    ScreenBuilder::Picture(clock.Object(), "Icon",
                           ArtKit::Ring(Pixels(40), Pixels(40) * 0.14f, ShapeStyle::Solid(FromBytes(255, 213, 79))),
                           {-80.0f, 0.0f}, {40.0f, 40.0f});
    controller.timerText = &ScreenBuilder::Label(clock.Object(), "Time", "05:00", {24.0f, 2.0f}, {160.0f, 70.0f},
                                                 {40, render::kWhite, true});
    hud.timerView = &clock.Object();
    clock.Object().SetActive(parts.data.gameModeName == "DICE");
}

// Places the emoji button and the number strip in one group, so both move with kBottomBarY. No
// click listener is added here; BuildEmoji does that once the handler exists.
void BuildBottomBar(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    auto& bar = ScreenBuilder::Group(*parts.canvas, "BottomBar", {0.0f, kBottomBarY});
    auto& emoji =
        RoundButton(bar, "EmojiBtn",
                    ArtKit::Circle(Pixels(56), ShapeStyle::Gradient(FromBytes(255, 235, 59), FromBytes(255, 179, 0))),
                    {462.0f, 0.0f}, 104.0f);
    // The controller keeps the button's image, not the button. BuildEmoji goes from the image to
    // its object to find the Button and the icon.
    controller.emojiBtn = emoji.TargetImage();

    LudoSceneBuilder::BuildNumberStrip(parts, bar);
}

// Adds the remaining popups to the HUD canvas. BuildHud calls this after BuildHudPanels, so these
// are later children and cover the panels made there.
void BuildPanels(LudoSceneParts& parts) {
    engine::SceneObject& hudCanvas = *parts.hudCanvas;
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    controller.alertPanel = &LudoSceneBuilder::Popup(hudCanvas, "AlertPanel", {820.0f, 560.0f});
    controller.waitPanel = &LudoSceneBuilder::Popup(hudCanvas, "WaitPanel", {820.0f, 400.0f});
    controller.winPanel = &LudoSceneBuilder::Popup(hudCanvas, "WinPanel", {900.0f, 1200.0f});
    controller.tieBreakerBgNumberMode = &Hidden(ScreenBuilder::Group(hudCanvas, "TieBreakerBg", {0.0f, 0.0f}));

    // No internet: the whole screen dimmed under a card that says so.
    auto& offline = LudoSceneBuilder::Popup(hudCanvas, "NoInternetPanel", {860.0f, 420.0f});
    // Popup creates "Title" as child 0 and "Content" as child 1, so this index is the card. A
    // child inserted before them would put the icon and the message on the wrong object.
    auto& card = offline.Child(1);
    ScreenBuilder::Picture(card, "Icon", LudoBoardArt::SignalBars(Pixels(90)), {0.0f, 100.0f}, {90.0f, 90.0f})
        .SetColor(FromBytes(239, 83, 80));
    auto& message = Localized(parts, card, "Message", "No_Internet_Msg", {0.0f, -60.0f}, {760.0f, 200.0f},
                              {38, render::kWhite, true});
    message.SetWrap(true);
    parts.noInternetPanel = &offline;
}

}  // namespace

// Makes the common frame of the popups: a shade larger than the screen, an empty title object and
// the card. Callers find the card by its position among the children, so the order of creation is
// part of the contract. The panel stays owned by its parent and is returned inactive.
engine::SceneObject& LudoSceneBuilder::Popup(engine::SceneObject& parent, const std::string& name,
                                             engine::Vec2 cardSize) {
    auto& panel = parent.CreateChild(name);
    panel.transform.rectSize = {1600.0f, 2600.0f};
    auto& shade = panel.AddComponent<engine::ui::Image>();
    shade.SetColor(render::WithAlpha(render::kBlack, 0.6f));
    panel.CreateChild("Title");
    // One card picture for every popup, stretched to its size.
    ScreenBuilder::Picture(
        panel, "Content",
        LudoArtCache::Get("popupCard",
                          [] {
                              // The corner radius is a tenth of the square picture, so after
                              // stretching it is a tenth of each side: on the 820 by 400 wait card
                              // the corners measure about 82 by 40 units.
                              return ArtKit::RoundedRect(
                                  kPopupCardPixels, kPopupCardPixels, kPopupCardPixels * 0.1f,
                                  ShapeStyle::Gradient(FromBytes(94, 53, 177), FromBytes(49, 27, 146))
                                      .WithOutline(render::WithAlpha(render::kWhite, 0.5f), 2.0f));
                          }),
        {0.0f, 0.0f}, cardSize);
    panel.SetActive(false);
    return panel;
}

// The order sets both layering and readiness. Panels come after the bars, and BuildPanels last, so
// that the offline card lies over the others on the HUD canvas. Everything BuildEmoji looks up
// exists once this returns.
void LudoSceneBuilder::BuildHud(LudoSceneParts& parts) {
    BuildTopBar(parts);
    BuildProgress(parts);
    BuildBottomBar(parts);
    BuildHudPanels(parts);
    BuildPanels(parts);
}

}  // namespace LudoClassic
