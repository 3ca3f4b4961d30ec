/*
 * Builds the start screen and ties it to the component that runs the launch. Register leaves a
 * builder with the runtime; when that runs, Build fills one canvas with backdrop, brand, generic
 * splash, hidden game splashes, loading pill and warning. It then creates a separate launcher
 * object and hands its manager the addresses of the labels and splashes to drive. Scene names and
 * splashes go over as two parallel lists, both filled from kGameScenes, and a compile-time check
 * keeps that table covered by the looks defined here.
 */
#include "Scripts/Screens/LauncherScene.h"

#include <string>
#include <vector>

#include "MGPAllResourceContainer.h"
#include "Scripts/GameScenes.h"
#include "Scripts/Screens/GameArt.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MGPSDK {

namespace {

namespace render = engine::render;
using render::ArtKit;
using render::FromBytes;
using render::ShapeStyle;

constexpr float kSplashY = 150.0f;
constexpr float kEmblemSize = 560.0f;

// How a game scene's splash looks. Which splashes there are, and in which
// order, is the table of game scenes' to say.
struct SplashLook {
    std::string_view sceneName;
    const char* title;
    const char* badge;
    engine::Color badgeTop;
    engine::Color badgeBottom;
};

// Rows are found by sceneName, so their order here is free. badgeTop serves twice: as one end of
// the badge's gradient and, at 0.45 alpha, as the tint of the glow behind the emblem.
constexpr SplashLook kLooks[] = {
    {"LudoNumberMode", "LUDO", "NUMBER MODE", FromBytes(255, 202, 40), FromBytes(245, 124, 0)},
    {"Kalvex", "KALVEX", "FRUIT SLICER", FromBytes(255, 112, 67), FromBytes(211, 47, 47)},
    {"LudoClassicMode", "LUDO", "CLASSIC MODE", FromBytes(102, 187, 106), FromBytes(46, 125, 50)},
    {"LudoDiceMode", "LUDO", "DICE MODE", FromBytes(66, 165, 245), FromBytes(21, 101, 192)},
};

// Checks one direction: a game scene without a row in kLooks gives false and stops the build at
// the assertion below, while a row without a game scene goes unnoticed. It compares the same names
// as LookOf, which is why LookOf can count on a match.
constexpr bool EveryGameSceneHasALook() {
    for (const GameScene& scene : kGameScenes) {
        bool found = false;
        for (const SplashLook& look : kLooks)
            found = found || look.sceneName == scene.name;
        if (!found)
            return false;
    }
    return true;
}
static_assert(EveryGameSceneHasALook(), "the launcher has a splash look for every game scene");

// The reference points into the static table, so it stays valid for as long as the program runs.
const SplashLook& LookOf(const GameScene& scene) {
    for (const SplashLook& look : kLooks) {
        if (look.sceneName == scene.name)
            return look;
    }
    return kLooks[0];  // unreachable: every scene has a look (checked above)
}

void AddBackdrop(engine::SceneObject& canvas) {
    // Larger than the 1080 x 1920 reference, with 260 units to spare at each side and 340 above
    // and below, so that screens of other proportions are still covered.
    ScreenBuilder::Picture(canvas, "Backdrop", GameArt::Backdrop(FromBytes(36, 22, 92), FromBytes(14, 10, 38)), {0, 0},
                           {1600, 2600});
    ScreenBuilder::Picture(canvas, "GlowTop", GameArt::Glow(256, FromBytes(186, 64, 255, 120)), {-320, 640},
                           {1100, 1100});
    ScreenBuilder::Picture(canvas, "GlowBottom", GameArt::Glow(256, FromBytes(0, 200, 255, 80)), {380, -420},
                           {1200, 1200});
    // A scatter of faint stars.
    const engine::Vec2 stars[] = {{-430, 860},  {410, 780},  {-470, 300}, {460, 420},
                                  {-380, -560}, {430, -780}, {-120, 930}};
    int i = 0;
    for (const auto& position : stars) {
        // Read before i++ in the call below, so the sizes cycle through 34, 44 and 54: Star0 is
        // 34, Star2 is 54 and Star3 is 34 again.
        const float size = 34.0f + 10.0f * static_cast<float>(i % 3);
        ScreenBuilder::Picture(canvas, "Star" + std::to_string(i++),
                               ArtKit::Star(32, 4, 0.35f, ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.55f))),
                               position, {size, size});
    }
}

void AddBrand(engine::SceneObject& canvas) {
    ScreenBuilder::Label(canvas, "Brand", "HOSVEL", {0, 760}, {1000, 150}, {118, render::kWhite, true});
    ScreenBuilder::Label(canvas, "BrandLine", "G A M E   C E N T E R", {0, 650}, {1000, 70},
                         {40, FromBytes(255, 201, 60), true});
}

// Left active, unlike the game splashes, so this is the splash that shows when the scene has just
// been built.
engine::SceneObject& AddGenericSplash(engine::SceneObject& canvas) {
    auto& splash = ScreenBuilder::Group(canvas, "ThreeGameSpalshImage", {0, kSplashY});
    ScreenBuilder::Picture(splash, "Glow", GameArt::Glow(256, FromBytes(255, 255, 255, 60)), {0, 0}, {1000, 1000});
    ScreenBuilder::Picture(splash, "Board", GameArt::LudoBoard(180), {-280, 60}, {360, 360});
    ScreenBuilder::Picture(splash, "Melon", GameArt::Watermelon(170), {280, 60}, {340, 340});
    auto& die = ScreenBuilder::Picture(splash, "Die", GameArt::Die(130, 5), {0, -90}, {260, 260});
    die.Object().transform.rotation = -12.0f;
    // The three escaped bytes are the UTF-8 form of a bullet. The space after them also ends the
    // last escape; a hex digit there would be read as part of it.
    ScreenBuilder::Label(splash, "Games", "Ludo   \xE2\x80\xA2   Kalvex", {0, -330}, {900, 90},
                         {56, render::WithAlpha(render::kWhite, 0.9f), true});
    return splash;
}

engine::SceneObject& AddGameSplash(engine::SceneObject& canvas, const GameScene& scene) {
    const SplashLook& game = LookOf(scene);
    // A game other than "Ludo" gets the watermelon, so a third game would need its own branch
    // here.
    const bool ludo = scene.game == "Ludo";
    auto& splash = ScreenBuilder::Group(canvas, std::string(scene.name) + "Splash", {0, kSplashY});
    ScreenBuilder::Picture(splash, "Glow", GameArt::Glow(256, render::WithAlpha(game.badgeTop, 0.45f)), {0, 60},
                           {1100, 1100});
    // Half the size it takes on the canvas: 560 / 2 = 280 pixels, stretched over 560 units.
    const int pixels = static_cast<int>(kEmblemSize / 2);
    ScreenBuilder::Picture(splash, "Emblem", ludo ? GameArt::LudoBoard(pixels) : GameArt::Watermelon(pixels), {0, 80},
                           {kEmblemSize, kEmblemSize});
    ScreenBuilder::Label(splash, "Title", game.title, {0, -300}, {1000, 140}, {112, render::kWhite, true});
    // Pill and caption hang from one group and move together. Offsets add up through the parents:
    // the badge lands at 150 - 420 = -270 on the canvas.
    auto& badge = ScreenBuilder::Group(splash, "Badge", {0, -420});
    ScreenBuilder::Picture(badge, "Pill",
                           ArtKit::RoundedRect(230, 44, 22, ShapeStyle::Gradient(game.badgeTop, game.badgeBottom)),
                           {0, 0}, {460, 88});
    ScreenBuilder::Label(badge, "Text", game.badge, {0, 3}, {460, 88}, {38, render::kWhite, true});
    splash.SetActive(false);
    return splash;
}

}  // namespace

// The platform is captured by value because the builder can run long after this call has returned.
void LauncherScene::Register(engine::Runtime& runtime, MGPGameManager::Platform platform) {
    runtime.RegisterScene(std::string(kName), [platform](engine::Scene& scene) { Build(scene, platform); });
}

void LauncherScene::Build(engine::Scene& scene, const MGPGameManager::Platform& platform) {
    auto& canvas = ScreenBuilder::Canvas(scene, "LauncherCanvas");
    AddBackdrop(canvas);
    AddBrand(canvas);
    auto& generic = AddGenericSplash(canvas);
    std::vector<std::string> names;
    std::vector<engine::SceneObject*> splashes;
    // Both lists grow in the same pass, so an index means the same scene in each. Filling or
    // sorting one alone would pair a scene with another's splash.
    for (const GameScene& game : kGameScenes) {
        names.emplace_back(game.name);
        splashes.push_back(&AddGameSplash(canvas, game));
    }

    auto& loading = ScreenBuilder::Group(canvas, "Loading", {0, -700});
    ScreenBuilder::Picture(
        loading, "Pill",
        ArtKit::RoundedRect(320, 60, 30,
                            ShapeStyle::Solid(FromBytes(0, 0, 0, 90)).WithOutline(FromBytes(255, 255, 255, 70), 2.0f)),
        {0, 0}, {640, 120});
    // Left-aligned inside a centred box, so that the word stays put while the dots grow.
    auto& loadingText =
        ScreenBuilder::Label(loading, "LoadingText", "", {70, 2}, {520, 120}, {54, render::kWhite, true});
    // Replaces the centring that Label applies. The text starts at 70 - 520 / 2 = -190, inside the
    // pill, whose left edge is at -320.
    loadingText.SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    // The box spans y -320 to -620, which fits between the badge pill's lower edge at -314 and the
    // loading pill's upper edge at -640.
    auto& warning =
        ScreenBuilder::Label(canvas, "WarningText", "", {0, -470}, {980, 300}, {40, FromBytes(255, 202, 40), true});
    // The missing file's path is one long word on a desktop: it breaks across lines rather than leaving the screen.
    warning.SetBreakLongWords(true);

    // The launcher's own object: not on the canvas, so that it survives alone.
    auto& launcher = scene.CreateObject("MGPGameManager");
    launcher.AddComponent<MGPAllResourceContainer>(platform.streamingAssetsFolder);
    auto& manager = launcher.AddComponent<MGPGameManager>(platform);
    // These are addresses of objects on the canvas, which keeps owning them. They are good only
    // while the canvas exists, although the launcher object is meant to outlive it.
    manager.loadingText = &loadingText;
    manager.warningText = &warning;
    manager.ThreeGameSpalshImage = &generic;
    manager.allGameSceneNameList = names;
    manager.allGameSplashImageList = splashes;
    manager.game = Game::Ludo;
    manager.isLandscape = false;
}

}  // namespace MGPSDK
