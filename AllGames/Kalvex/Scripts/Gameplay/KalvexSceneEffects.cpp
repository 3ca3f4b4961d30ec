// The fruit scene's effects: the combo pictures over the play area, the juice
// splashes on the dojo wall behind the thrown fruits, and the full-screen
// bomb flash above everything.
#include "Gameplay/EffectArt.h"
#include "Gameplay/KalvexSceneParts.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

namespace {

namespace render = engine::render;
using MGPSDK::ScreenBuilder;
using render::FromBytes;

// Canvas units.
constexpr float kComboSize = 300.0f;
// World units: a splash is a little wider than the fruit it came from.
constexpr float kSplashWorldSize = 2.3f;
constexpr int kSplashPixels = 160;

// Fills a table indexed directly by combo size, so it holds kMaxComboSize + 1 entries. Slots 0 and
// 1 stay null, because a combo starts at two fruits; a lookup must use a size from 2 to
// kMaxComboSize.
void BuildCombo(KalvexSceneParts& parts) {
    UIManager& ui = *parts.ui;
    ui.comboSprites.assign(UIManager::kMaxComboSize + 1, nullptr);
    for (int size = 2; size <= UIManager::kMaxComboSize; ++size) {
        ui.comboSprites[static_cast<std::size_t>(size)] = DrawnOnce(
            "ComboBurst" + std::to_string(size), [size] { return EffectArt::ComboBurst(ArtPixels(kComboSize), size); });
    }
    // Read from the slot that Panel() fills for the gameplay panel, so the panels have to exist by
    // now. Combos become its children and therefore show and hide with the match.
    engine::SceneObject* gameplay = ui.allGamePanels[static_cast<std::size_t>(GamePanels::Gameplay)];
    ui.comboParent = &ScreenBuilder::Group(*gameplay, "Combos", {0, 0});
    ui.comboMainSpriteObj = engine::ObjectTemplate("Combo", [](engine::SceneObject& copy) {
        copy.transform.rectSize = {kComboSize, kComboSize};
        auto& burst = copy.AddComponent<engine::ui::Image>();
        burst.SetAcceptsTouches(false);
        ScreenBuilder::Label(copy, "Label", LanguageHandler::GetDynamicTextString("Combo"), {0, 36}, {280, 60},
                             {40, FromBytes(110, 30, 6), true});
        ScreenBuilder::Label(copy, "Count", "", {0, -30}, {280, 100}, {84, render::kWhite, true});
    });
}

void BuildSplashes(KalvexSceneParts& parts) {
    UIManager& ui = *parts.ui;
    // The index in splashSprites is the shape number, and the key carries it too, so the shapes
    // stay separate pictures.
    for (int shape = 0; shape < EffectArt::kSplashShapeCount; ++shape) {
        ui.splashSprites.push_back(
            DrawnOnce("Splash" + std::to_string(shape), [shape] { return EffectArt::Splash(kSplashPixels, shape); }));
    }
    ui.splashParent = parts.splashLayer;
    ui.mainSplash = engine::ObjectTemplate("Splash", [](engine::SceneObject& copy) {
        copy.AddComponent<engine::ui::WorldSprite>().SetSize({kSplashWorldSize, kSplashWorldSize});
    });
}

void BuildFlash(KalvexSceneParts& parts) {
    // An 8 x 8 white tile is enough for a flat colour. Stretched to 1600 x 2600 it reaches past
    // the 1080 x 1920 canvas on each side.
    auto& flash = ScreenBuilder::Picture(
        *parts.canvas, "BombFlash", render::ArtKit::RoundedRect(8, 8, 0, render::ShapeStyle::Solid(render::kWhite)),
        {0, 0}, {1600, 2600});
    // Hidden in two ways at the start: alpha 0 here and a zero scale below. Both have to be raised
    // before the flash can be seen.
    flash.SetColor(render::WithAlpha(FromBytes(255, 250, 235), 0.0f));
    flash.SetAcceptsTouches(false);
    flash.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    parts.ui->splashImage = &flash;
}

}  // namespace

// Call after BuildKalvexPanels: the combos need its gameplay panel, and the flash, added to the
// canvas here, lies above the panels created before it.
void BuildKalvexEffects(KalvexSceneParts& parts) {
    BuildCombo(parts);
    BuildSplashes(parts);
    BuildFlash(parts);
}

}  // namespace Kalvex
