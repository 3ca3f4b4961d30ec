// The dashboard of a run without host: a card with the three variants and
// the play button, over everything, hidden; a tester's run (`--dashboard`)
// opens the scene on it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/ModelCLass/LudoVariant.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoDashboardAutoPlayer.h"
#include "LUDO/Script/Playing/LudoHudArt.h"
#include "LUDO/Script/Playing/LudoHudWidgets.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using W = LudoHudWidgets;

constexpr engine::Vec2 kCardSize{860.0f, 1120.0f};
// A mode tile: its badge with the mode's picture on the left, the name and
// the one-line rule beside it, the choice mark on the right.
constexpr engine::Vec2 kModeSize{740.0f, 200.0f};
// Centres in the card's own units, with y upwards from its middle. The three tiles land at 320, 92
// and -136; being 200 high and 228 apart, they leave gaps of 28.
constexpr float kFirstModeY = 320.0f;
constexpr float kModeStep = 228.0f;
constexpr float kBadgeSize = 144.0f;
// Measured from the tile's centre: -370 for the left edge, 20 of margin and half a badge give
// -278.
constexpr float kBadgeX = -kModeSize.x / 2.0f + 20.0f + kBadgeSize / 2.0f;
// The left edge of the text, 24 units after the badge: -278 + 72 + 24 = -182. With a width of 420
// it ends at 238, short of the choice mark, which starts at 270.
constexpr float kTextX = kBadgeX + kBadgeSize / 2.0f + 24.0f;
constexpr float kTextWidth = 420.0f;
constexpr float kMarkSize = 64.0f;
constexpr float kMarkInset = 36.0f;
constexpr engine::Vec2 kPlaySize{480.0f, 140.0f};
// Counted up from the card's bottom edge: -560 + 150 = -410. The button's top is then at -340,
// below the last tile's bottom at -236.
constexpr float kPlayY = -kCardSize.y / 2.0f + 150.0f;
const engine::Color kMarkGold = FromBytes(255, 202, 40);

// The picture of a mode tile: chosen, a bright card with a gold rim and the
// gold check; otherwise a quiet card with an empty ring.
render::Image ModeTile(bool chosen) {
    // From here on sizes are pixels, half the canvas units, so the tile is 370 x 100.
    const int width = Pixels(kModeSize.x);
    const int height = Pixels(kModeSize.y);
    const ShapeStyle card =
        chosen ? ShapeStyle::Gradient(FromBytes(149, 117, 255), FromBytes(94, 53, 177)).WithOutline(kMarkGold, 4.0f)
               : ShapeStyle::Gradient(FromBytes(74, 44, 160, 235), FromBytes(45, 25, 110, 235))
                     .WithOutline(render::WithAlpha(render::kWhite, 0.22f), 2.0f);
    render::Image tile = ArtKit::RoundedRect(width, height, height * 0.24f, card);
    const int mark = Pixels(kMarkSize);
    // Placed from the right edge, as pixel columns count from the left: 370 - 18 - 32 = 320. The
    // row is (100 - 32) / 2 = 34, which centres the mark.
    const int markX = width - Pixels(kMarkInset) - mark;
    const int markY = (height - mark) / 2;
    if (chosen) {
        tile.Composite(ArtKit::Circle(mark, ShapeStyle::Gradient(FromBytes(255, 224, 102), FromBytes(255, 160, 0))
                                                .WithOutline(render::kWhite, 2.0f)),
                       markX, markY);
        // The check's corners are shares of the mark's size, so it scales with kMarkSize. Rows
        // grow downwards here, unlike canvas units: the corner at 0.69 is the lowest point of the
        // check.
        const float m = static_cast<float>(mark);
        const std::vector<std::vector<engine::Vec2>> check{
            {{m * 0.27f, m * 0.52f}, {m * 0.44f, m * 0.69f}, {m * 0.74f, m * 0.34f}}};
        tile.Composite(ArtKit::Strokes(mark, mark, check, m * 0.12f, ShapeStyle::Solid(render::kWhite)), markX, markY);
    } else {
        tile.Composite(ArtKit::Ring(mark, mark * 0.1f, ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.55f))),
                       markX, markY);
    }
    // Only the colour depends on the choice. Both pictures get the same shadow measures, so
    // swapping one for the other does not move the card within the tile.
    const engine::Color glow = chosen ? render::WithAlpha(kMarkGold, 0.55f) : FromBytes(0, 0, 0, 120);
    return ArtKit::WithShadow(tile, 6, 0, 3, glow);
}

// The share of the badge's width given to a square icon: 144 * 0.62 is about 89 units.
constexpr float kIconShare = 0.62f;
// A token's picture is taller than wide, as on the board.
constexpr engine::Vec2 kTokenIcon{kBadgeSize * 0.5f, kBadgeSize * 0.66f};

// What each mode shows on its badge: a number card, a die, a token; drawn at
// twice the screen's density, as the board's tokens are.
render::Image ModeBadgePicture(std::string_view gameModeName) {
    // Rounded to screen pixels first and doubled afterwards: 89.28 units give 45 pixels, then 90.
    // The token below goes the same way, to 72 x 96.
    const int size = Pixels(kBadgeSize * kIconShare) * 2;
    if (gameModeName == kLudoDiceMode)
        return ArtKit::DiceFace(size, 5, render::kWhite, W::kCardTitle);
    if (gameModeName == kLudoClassicMode)
        return LudoBoardArt::Token(Pixels(kTokenIcon.x) * 2, Pixels(kTokenIcon.y) * 2, FromBytes(229, 57, 53));
    // Also the answer for a name that is neither DICE nor CLASSIC, so a new mode would show the
    // number card until it gets a branch of its own.
    return LudoHudArt::MoveCard(size, true);
}

// A play mark: a triangle pointing right, in a square of `size` pixels.
render::Image PlayMark(int size) {
    // The corners are shares of the side, with the flat edge at 0.22 and the tip at 0.9 of the
    // width, halfway down.
    const float s = static_cast<float>(size);
    const std::array<engine::Vec2, 3> corners{{{s * 0.22f, s * 0.12f}, {s * 0.9f, s * 0.5f}, {s * 0.22f, s * 0.88f}}};
    return ArtKit::Polygon(size, size, corners, ShapeStyle::Solid(render::kWhite));
}

// Builds the badge as a child of the tile and the icon as a child of the badge, so both move with
// the tile. The disc is the same for all modes and shares one cache key.
void ModeBadge(engine::SceneObject& tile, std::string_view gameModeName) {
    auto& badge = ScreenBuilder::Picture(
        tile, "Badge",
        LudoArtCache::Get("dashboardBadge",
                          [] {
                              return ArtKit::Circle(
                                  Pixels(kBadgeSize),
                                  ShapeStyle::Gradient(FromBytes(255, 255, 255, 70), FromBytes(255, 255, 255, 25))
                                      .WithOutline(render::WithAlpha(render::kWhite, 0.4f), 2.0f));
                          }),
        {kBadgeX, 0.0f}, {kBadgeSize, kBadgeSize});
    const float iconSize = kBadgeSize * kIconShare;
    const bool token = gameModeName == kLudoClassicMode;
    // The mode name is part of the key because each mode has a different icon; a common key would
    // mix them up. The token sits 4 units higher than the square icons and keeps its own
    // proportions.
    ScreenBuilder::Picture(badge.Object(), "Icon",
                           LudoArtCache::Get("dashboardIcon" + std::string(gameModeName),
                                             [gameModeName] { return ModeBadgePicture(gameModeName); }),
                           {0.0f, token ? 4.0f : 0.0f}, token ? kTokenIcon : engine::Vec2{iconSize, iconSize});
    // The digit is a text label laid over the card picture, so it has to be created after the
    // icon.
    if (gameModeName == kLudoNumberMode) {
        ScreenBuilder::Label(badge.Object(), "Number", "6", {0.0f, 2.0f}, {iconSize, iconSize},
                             {46, W::kCardTitle, true});
    }
}

}  // namespace

// Needs AddConnection to have run, since the socket and the request builder are fetched from the
// managers object by type. The panel stays hidden when this returns; AddDashboardRun is what may
// show it.
void LudoSceneBuilder::BuildDashboard(LudoSceneParts& parts) {
    engine::SceneObject& panel = Popup(*parts.hudCanvas, "DashBordPanal", kCardSize);
    engine::SceneObject& card = panel.Child(1);
    W::DressCard(card, *parts.languageHandler, "Dashboard_Title");

    auto& dashboard = parts.managers->AddComponent<DashBoardManager>();
    dashboard.dashBordPanal = &panel;
    dashboard.ludoNumberGsNew = parts.ludoNumberGsNew;
    dashboard.SocketConnection = parts.managers->GetComponent<SocketConnection>();
    dashboard.ludoNumberEventManager = parts.managers->GetComponent<LudoNumberEventManager>();
    // Both tile pictures are set before the loop below, which gives every tile the unchosen one to
    // start with.
    dashboard.noButtonSprite = LudoArtCache::Get("dashboardNo", [] { return ModeTile(false); });
    dashboard.yesButtonSprite = LudoArtCache::Get("dashboardYes", [] { return ModeTile(true); });

    // One row per tile. The image member points at the dashboard's own field, so the loop can
    // store the finished picture there, and choose is the method that a tap runs.
    struct Mode {
        const char* name;
        std::string_view gameModeName;
        const char* key;
        const char* rule;
        engine::ui::Image** image;
        void (DashBoardManager::*choose)();
    };
    const std::array<Mode, 3> modes{{
        {"NumberBtn", kLudoNumberMode, "variant_number", "blurb_number", &dashboard.numberButton,
         &DashBoardManager::ClickOnNumberButton},
        {"DiceBtn", kLudoDiceMode, "variant_dice", "blurb_dice", &dashboard.diceButton,
         &DashBoardManager::ClickOnDiceButton},
        {"ClassicBtn", kLudoClassicMode, "variant_classic", "blurb_classic", &dashboard.classicButton,
         &DashBoardManager::ClickOnClassicButton},
    }};
    float y = kFirstModeY;
    for (const Mode& mode : modes) {
        auto& image = ScreenBuilder::Picture(card, mode.name, dashboard.noButtonSprite, {0.0f, y}, kModeSize);
        // The tile itself takes the touches, as the Button is added to this same object further
        // down.
        image.SetAcceptsTouches(true);
        ModeBadge(image.Object(), mode.gameModeName);
        const float textCentreX = kTextX + kTextWidth / 2.0f;
        W::Label(image.Object(), *parts.languageHandler, "Label", mode.key, {textCentreX, 28.0f}, {kTextWidth, 64.0f},
                 {42, render::kWhite, true})
            .SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
        W::Label(image.Object(), *parts.languageHandler, "Rule", mode.rule, {textCentreX, -36.0f}, {kTextWidth, 64.0f},
                 {25, render::WithAlpha(render::kWhite, 0.82f), false})
            .SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
        // Copied out of the table because the listener outlives it: the array goes when this
        // function returns. The dashboard can be captured by reference, being a component on the
        // managers object and not a local.
        const auto choose = mode.choose;
        image.Object().AddComponent<engine::ui::Button>().AddClickListener(
            [&dashboard, choose] { (dashboard.*choose)(); });
        *mode.image = &image;
        y -= kModeStep;
    }
    // The pill shows its icon at half its height.
    const render::Image icon = PlayMark(Pixels(kPlaySize.y * 0.5f));
    // AddDashboardRun finds this button again by the path "Content/PlayBtn", so a new name here
    // has to be changed there too.
    W::Pill(
        card, *parts.languageHandler, "PlayBtn", "Play_Btn", {0.0f, kPlayY}, kPlaySize, W::kGreen,
        [&dashboard] { dashboard.ClickOnPLayButton(); }, &icon);
    // Has to follow the loop: until then the dashboard's three image fields do not point at the
    // tiles built here.
    dashboard.ShowConfiguredMode();
    parts.dashBoardManager = &dashboard;
}

// Expects a finished scene, with parts.dashBoardManager set by BuildDashboard. The socket is
// optional and checked at each use.
void LudoSceneBuilder::AddDashboardRun(LudoSceneParts& parts, bool autoplay) {
    DashBoardManager& dashboard = *parts.dashBoardManager;
    // Records which variant this scene was built for, in the early-return case as well.
    dashboard.builtGameModeName = parts.data.gameModeName;
    // Straight to the match, as the dashboard's play goes: no tutorial first.
    if (dashboard.SocketConnection != nullptr)
        dashboard.SocketConnection->fTUEManager = nullptr;
    const auto* launcher = MGPSDK::MGPGameManager::instance;
    // Returning here skips everything below: the panel stays hidden, the socket is not told to
    // wait and no automatic player is added, even with autoplay on. A missing launcher counts as
    // not yet played.
    if (launcher != nullptr && launcher->dashboardPlayed) {
        // The lobby of the mode played, for a guest's sign-up too.
        dashboard.ChangeLobbyId();
        return;
    }
    // Showing the panel and setting waitsForDashboard belong together: the flag marks that the
    // socket is to wait for the choice made on this panel.
    dashboard.dashBordPanal->SetActive(true);
    if (dashboard.SocketConnection != nullptr)
        dashboard.SocketConnection->waitsForDashboard = true;
    if (!autoplay)
        return;
    // The automatic player gets a child object of its own under the managers. It is handed the
    // dashboard, the play button and the mode from the scene's data, so it picks the variant that
    // was configured.
    auto& player = parts.managers->CreateChild("DashboardAutoplay").AddComponent<LudoDashboardAutoPlayer>();
    player.dashBoardManager = &dashboard;
    player.playButton = dashboard.dashBordPanal->FindChild("Content/PlayBtn");
    player.gameModeName = parts.data.gameModeName;
}

}  // namespace LudoClassic
