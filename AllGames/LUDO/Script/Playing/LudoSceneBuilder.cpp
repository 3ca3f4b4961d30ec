/*
 * Assembles a complete Ludo scene in a fixed order and hands back LudoSceneParts, a record of raw
 * pointers that each step fills and later steps read. RegisterAll ties the three scene names to
 * Build; the overload taking a name loads the data, calls the overload that does the assembly,
 * then adds autoplay and dashboard runs on request. The managers come first because the board,
 * seats and HUD are linked to them. The connection follows the HUD, whose panels it picks up, and
 * the dashboard follows the connection, whose components it looks up.
 */
#include "LUDO/Script/Playing/LudoSceneBuilder.h"

#include <algorithm>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/GameArt.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Colors.h"
#include "engine/ui/Canvas.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;
using MGPSDK::ScreenBuilder;

// Panels and popups draw above the tokens, whose drawing orders run from 301 to 310.
constexpr int kHudSortingOrder = 1000;

}  // namespace

// Rounds to the nearest pixel, halves upwards, and never goes below 1, so a tiny or zero size
// still gives a drawable picture: 144 units become 72 pixels, 0 becomes 1.
int LudoSceneBuilder::Pixels(float units) { return std::max(1, static_cast<int>(units * kPixelsPerUnit + 0.5f)); }

engine::SceneObject& LudoSceneBuilder::Hidden(engine::SceneObject& object) {
    object.SetActive(false);
    return object;
}

void LudoSceneBuilder::RegisterAll(engine::Runtime& runtime, LudoNumberUiManager::PictureDecoder decoder) {
    for (const std::string_view name : kSceneNames) {
        // Each callback holds its own copies of the name and the decoder, since it runs after this
        // loop has ended.
        runtime.RegisterScene(std::string(name), [name = std::string(name), decoder](engine::Scene& scene) {
            Build(scene, name).ludoNumberUiManager->pictureDecoder = decoder;
        });
    }
}

LudoSceneParts LudoSceneBuilder::Build(engine::Scene& scene, const std::string& sceneName) {
    LudoSceneParts parts = Build(scene, LudoSceneData::Load(sceneName));
    const bool autoplay = MGPSDK::MGPGameManager::AutoplayRequested();
    if (autoplay) {
        AddAutoplay(parts);
        AddTutorialAutoplay(parts);
    }
    // Comes after the full build because AddDashboardRun dereferences parts.dashBoardManager,
    // which BuildDashboard sets.
    if (MGPSDK::MGPGameManager::DashboardRequested())
        AddDashboardRun(parts, autoplay);
    return parts;
}

LudoSceneParts LudoSceneBuilder::Build(engine::Scene& scene, LudoSceneData data) {
    LudoSceneParts parts;
    parts.data = std::move(data);

    auto& canvas = ScreenBuilder::Canvas(scene, "LudoCanvas");
    parts.canvas = &canvas;
    // The board and the panels stay still between turns: drawn once, shown from the kept pixels.
    canvas.GetComponent<engine::ui::Canvas>()->SetKeepsPicture(true);
    // Larger than the 1080 x 1920 reference, by 260 units at each side and 340 above and below.
    ScreenBuilder::Picture(canvas, "Backdrop",
                           MGPSDK::GameArt::Backdrop(render::FromBytes(74, 44, 140), render::FromBytes(24, 14, 58)),
                           {0, 0}, {1600, 2600});

    auto& hud = ScreenBuilder::Canvas(scene, "LudoHudCanvas");
    hud.GetComponent<engine::ui::Canvas>()->SetSortingOrder(kHudSortingOrder);
    parts.hudCanvas = &hud;

    auto& managers = scene.CreateObject("LudoManagers");
    parts.managers = &managers;
    parts.languageHandler = &managers.AddComponent<LanguageHandler>();
    // The texts are loaded before any panel is built, as the labels made later are given this
    // handler.
    parts.languageHandler->LoadTextAssetsFromSceneBundle();
    parts.ludoNumberGsNew = &managers.AddComponent<LudoNumberGsNew>();
    parts.ludoNumberUiManager = &managers.AddComponent<LudoNumberUiManager>();
    parts.ludoNumberUiManager->ludoNumberGsNew = parts.ludoNumberGsNew;
    parts.ludoNumberGsNew->ludoNumberUiManager = parts.ludoNumberUiManager;

    BuildBoard(parts);
    BuildSeats(parts);
    BuildHud(parts);
    if (!parts.data.IsClassic())
        CookieStartPositions::Apply(parts.slots);

    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    controller.board = parts.board;
    controller.networkIndicator = parts.networkIndicator;
    // Every slot must be filled by now, since the loop dereferences it. The array and playerList
    // take the seats in the same order, so an index means the same seat in both.
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot) {
        controller.ludoNumberPlayerControl[slot] = parts.slots[slot];
        controller.playerList.push_back(parts.slots[slot]);
        parts.slots[slot]->ludoNumberUiManager = parts.ludoNumberUiManager;
    }

    AddConnection(parts);
    BuildPopups(parts);
    BuildEmoji(parts);
    AddTurnPlay(parts);
    BuildDashboard(parts);
    BuildTutorial(parts);
    BuildResult(parts);
    return parts;
}

}  // namespace LudoClassic
