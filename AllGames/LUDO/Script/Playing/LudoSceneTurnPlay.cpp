// What the turns and moves show beyond the seats: the turn labels (extra
// move, last move, turn skipped, time over), the six marks over the local
// player's dice, the +5 and +56 labels at the local player's score, the
// capture and home bursts, and each token's away popups. Tokens take no taps
// until a turn lets them.

#include <string>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;

// Extra move, last move and turn skipped share this size and place, so two of them shown at once
// would cover each other. Time over stands 300 units higher.
constexpr engine::Vec2 kBannerSize{720.0f, 120.0f};
constexpr engine::Vec2 kBannerPlace{0.0f, 0.0f};
constexpr engine::Vec2 kTimeOverSize{760.0f, 100.0f};
constexpr engine::Vec2 kTimeOverPlace{0.0f, 300.0f};
// Over the local player's panel (slot 0, bottom left): the six marks above
// its dice tile, the points above its score box.
constexpr engine::Vec2 kSixMarksPlace{-100.0f, -536.0f};
constexpr float kSixMarkSize = 54.0f;
// With marks 54 wide, this leaves a gap of 8 between neighbours.
constexpr float kSixMarkSpacing = 62.0f;
constexpr engine::Vec2 kPointsPlace{-262.0f, -548.0f};
constexpr engine::Vec2 kPointsSize{190.0f, 84.0f};
constexpr engine::Vec2 kAwaySize{86.0f, 54.0f};
constexpr float kAwayOffsetX = 72.0f;
constexpr float kAwayOffsetY = 26.0f;

const engine::Color kGold = FromBytes(255, 213, 79);

// Builds a turn label that is both inactive and scaled to nothing, so whoever shows it has to
// activate it and also raise its scale. The caption starts empty and is registered with the
// language handler under `key`. The picture is cached by `name`, because the labels differ in size
// and colours.
engine::SceneObject& Banner(LudoSceneParts& parts, const std::string& name, const std::string& key, engine::Vec2 at,
                            engine::Vec2 size, engine::Color top, engine::Color bottom) {
    auto& banner = ScreenBuilder::Picture(
        *parts.hudCanvas, name,
        LudoPanelArt::Pill("banner:" + name, size,
                           ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.7f), 2.5f),
                           LudoPanelArt::kCardShadow),
        at, size);
    // The labels lie over the board, so they must not catch taps meant for the tokens.
    banner.SetAcceptsTouches(false);
    auto& label = ScreenBuilder::Label(banner.Object(), "Text", "", {0.0f, 2.0f}, {size.x - 40.0f, size.y - 16.0f},
                                       {46, render::kWhite, true});
    parts.languageHandler->AddTextController(label.Object(), key);
    banner.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    banner.Object().SetActive(false);
    return banner.Object();
}

// Both point labels stand in the same place and differ only in their text, so one cached pill
// serves them. A label that needs another colour or size needs its own cache key too. Like the
// turn labels, they start inactive at zero scale.
engine::SceneObject& Points(LudoSceneParts& parts, const std::string& name, const std::string& text) {
    auto& points = ScreenBuilder::Picture(
        *parts.hudCanvas, name,
        LudoPanelArt::Pill(
            "points", kPointsSize,
            ShapeStyle::Gradient(FromBytes(102, 187, 106), FromBytes(46, 125, 50)).WithOutline(render::kWhite, 2.5f),
            std::nullopt),
        kPointsPlace, kPointsSize);
    points.SetAcceptsTouches(false);
    ScreenBuilder::Label(points.Object(), "Text", text, {0.0f, 2.0f}, kPointsSize, {50, render::kWhite, true});
    points.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    points.Object().SetActive(false);
    return points.Object();
}

void BuildSixMarks(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    auto& row = ScreenBuilder::Group(*parts.hudCanvas, "SixMarks", kSixMarksPlace);
    const auto six = LudoArtCache::Get(
        "sixMark", [] { return ArtKit::DiceFace(Pixels(kSixMarkSize), 6, render::kWhite, FromBytes(211, 47, 47)); });
    // The addresses of the controller's fields let the loop fill them from left to right: first at
    // x -62, second at 0, last at 62.
    engine::SceneObject** marks[] = {&controller.firstSix, &controller.secondSix, &controller.lastSix};
    for (int i = 0; i < 3; ++i) {
        auto& mark = ScreenBuilder::Picture(row, "Six" + std::to_string(i), six,
                                            {(static_cast<float>(i) - 1.0f) * kSixMarkSpacing, 0.0f},
                                            {kSixMarkSize, kSixMarkSize});
        mark.SetAcceptsTouches(false);
        mark.Object().SetActive(false);
        *marks[i] = &mark.Object();
    }
}

// `speed` is the fastest a star leaves and the slowest is 40% of it, so 520 gives 208 to 520. The
// star is drawn white once and shared, and each burst's colour comes from its settings. The end
// colour is the same hue at zero alpha, so a star fades out without changing colour.
engine::ui::ParticleEffect& Burst(LudoSceneParts& parts, const std::string& name, engine::Color colour, int count,
                                  float speed) {
    auto& object = parts.hudCanvas->CreateChild(name);
    auto& burst = object.AddComponent<engine::ui::ParticleEffect>();
    burst.SetPicture(LudoArtCache::Get(
        "burstStar", [] { return ArtKit::Star(Pixels(40), 5, 0.45f, ShapeStyle::Solid(render::kWhite)); }));
    burst.settings.burst = count;
    burst.settings.minSpeed = speed * 0.4f;
    burst.settings.maxSpeed = speed;
    burst.settings.gravity = {0.0f, -600.0f};
    burst.settings.minLifetime = 0.4f;
    burst.settings.maxLifetime = 0.9f;
    burst.settings.startSize = 30.0f;
    burst.settings.endSize = 6.0f;
    burst.settings.startColor = colour;
    burst.settings.endColor = render::WithAlpha(colour, 0.0f);
    return burst;
}

// Hangs two hidden bubbles on the token, mirrored at x -72 and 72, so they travel with it. The
// fields without a suffix hold the left bubble and its text. The texts start empty, so showing a
// bubble means filling its text as well.
void BuildAwayPopups(CoockieMovement& token) {
    const auto bubble = LudoPanelArt::Pill(
        "awayBubble", kAwaySize,
        ShapeStyle::Gradient(FromBytes(38, 22, 84), FromBytes(20, 12, 50)).WithOutline(kGold, 2.0f), std::nullopt);
    for (const bool right : {false, true}) {
        auto& popup = ScreenBuilder::Picture(token.Object(), right ? "AwayRight" : "AwayLeft", bubble,
                                             {right ? kAwayOffsetX : -kAwayOffsetX, kAwayOffsetY}, kAwaySize);
        popup.SetAcceptsTouches(false);
        auto& text = ScreenBuilder::Label(popup.Object(), "Text", "", {0.0f, 1.0f}, kAwaySize, {32, kGold, true});
        popup.Object().SetActive(false);
        (right ? token.tokenAwayBGRight : token.tokenAwayBG) = &popup.Object();
        (right ? token.tokenAwayTextRight : token.tokenAwayText) = &text;
    }
}

// The effects of a move (bursts, points) play over the board and its seats
// but under the HUD's panels: a walk that ends as the match ends plays them
// beneath the wait card rather than over it.
void BelowPanels(const LudoSceneParts& parts, engine::SceneObject& effect) {
    // The effect takes the panel's place among the siblings and the panel moves up by one. The
    // index is read afresh for each effect, so several effects keep their order beneath the panel.
    // This needs `alertPanel` to be built already, under the same canvas; when it is null the
    // effect stays where it was added.
    if (const engine::SceneObject* firstPanel = parts.ludoNumberGsNew->alertPanel)
        effect.SetSiblingIndex(firstPanel->SiblingIndex());
}

}  // namespace

// Needs the HUD canvas, the language handler, the controller and the tokens in `parts` beforehand.
// The labels and six marks keep the place they get when added, and just the points and bursts are
// moved below the panels.
void LudoSceneBuilder::AddTurnPlay(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    controller.extraMove = &Banner(parts, "ExtraMove", "Extra_Move", kBannerPlace, kBannerSize, FromBytes(255, 202, 40),
                                   FromBytes(255, 143, 0));
    controller.lastMove = &Banner(parts, "LastMove", "Last_Move", kBannerPlace, kBannerSize, FromBytes(255, 112, 67),
                                  FromBytes(216, 67, 21));
    controller.turnSkipped = &Banner(parts, "TurnSkipped", "Turn_Skipped", kBannerPlace, kBannerSize,
                                     FromBytes(239, 83, 80), FromBytes(183, 28, 28));
    controller.timeOverLastTurnAlert = &Banner(parts, "TimeOverLastTurnAlert", "Time_Over_Last_Turn", kTimeOverPlace,
                                               kTimeOverSize, FromBytes(239, 83, 80), FromBytes(136, 14, 79));
    BuildSixMarks(parts);
    controller.plusPoint = &Points(parts, "PlusPoint", "+5");
    controller.pointPanel = &Points(parts, "PointPanel", "+56");
    controller.killPratical = &Burst(parts, "KillPartical", FromBytes(255, 82, 82), 36, 520.0f);
    controller.homePartical = &Burst(parts, "HomePartical", kGold, 48, 620.0f);
    for (engine::SceneObject* effect : {controller.plusPoint, controller.pointPanel, &controller.killPratical->Object(),
                                        &controller.homePartical->Object()})
        BelowPanels(parts, *effect);

    // The size of `tokens` also bounds the index into `classicTokens`, so both must have the same
    // number of slots.
    for (std::size_t slot = 0; slot < parts.tokens.size(); ++slot) {
        for (auto* tokens : {&parts.tokens[slot], &parts.classicTokens[slot]}) {
            for (CoockieMovement* token : *tokens) {
                // Only a turn lets a token take taps; its ring never takes them itself.
                token->SetTappable(false);
                if (auto* ring = token->Highlight().GetComponent<engine::ui::Image>())
                    ring->SetAcceptsTouches(false);
                BuildAwayPopups(*token);
            }
        }
    }
    // The receiver is given the local player's first token. The check for an empty slot matters
    // because front() on an empty vector is undefined.
    if (controller.socketNumberEvnetReceiver != nullptr && !parts.tokens[0].empty())
        controller.socketNumberEvnetReceiver->coockieMovement = parts.tokens[0].front();
}

}  // namespace LudoClassic
