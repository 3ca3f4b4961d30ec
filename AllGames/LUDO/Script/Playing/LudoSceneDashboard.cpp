// The dashboard of a run without host: a card with the three variants and
// the play button, over everything, hidden (a tester's build shows it).

#include <array>

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/Playing/LudoHudWidgets.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;
using MGPSDK::ScreenBuilder;
using render::ShapeStyle;
using W = LudoHudWidgets;

constexpr engine::Vec2 kCardSize{820.0f, 900.0f};
constexpr engine::Vec2 kModeSize{560.0f, 120.0f};
constexpr float kFirstModeY = 220.0f;
constexpr float kModeStep = 150.0f;

std::shared_ptr<render::Picture> ModePicture(const std::string& name, const W::Colours& colours) {
    return LudoPanelArt::Pill(
        name, kModeSize,
        ShapeStyle::Gradient(colours.top, colours.bottom).WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f),
        std::nullopt);
}

}  // namespace

void LudoSceneBuilder::BuildDashboard(LudoSceneParts& parts) {
    engine::SceneObject& panel = Popup(*parts.hudCanvas, "DashBordPanal", kCardSize);
    engine::SceneObject& card = panel.Child(1);
    W::DressCard(card, *parts.languageHandler, "Dashboard_Title");

    auto& dashboard = parts.managers->AddComponent<DashBoardManager>();
    dashboard.dashBordPanal = &panel;
    dashboard.ludoNumberGsNew = parts.ludoNumberGsNew;
    dashboard.SocketConnection = parts.managers->GetComponent<SocketConnection>();
    dashboard.ludoNumberEventManager = parts.managers->GetComponent<LudoNumberEventManager>();
    dashboard.noButtonSprite =
        ModePicture("dashboardNo", {render::FromBytes(120, 110, 150), render::FromBytes(80, 70, 110)});
    dashboard.yesButtonSprite = ModePicture("dashboardYes", W::kGold);

    struct Mode {
        const char* name;
        const char* key;
        engine::ui::Image** image;
        void (DashBoardManager::*choose)();
    };
    const std::array<Mode, 3> modes{{
        {"NumberBtn", "variant_number", &dashboard.numberButton, &DashBoardManager::ClickOnNumberButton},
        {"DiceBtn", "variant_dice", &dashboard.diceButton, &DashBoardManager::ClickOnDiceButton},
        {"ClassicBtn", "variant_classic", &dashboard.classicButton, &DashBoardManager::ClickOnClassicButton},
    }};
    float y = kFirstModeY;
    for (const Mode& mode : modes) {
        auto& image = ScreenBuilder::Picture(card, mode.name, dashboard.noButtonSprite, {0.0f, y}, kModeSize);
        image.SetAcceptsTouches(true);
        W::Label(image.Object(), *parts.languageHandler, "Label", mode.key, {0.0f, 2.0f},
                 {kModeSize.x - 40.0f, kModeSize.y - 20.0f}, {44, render::kWhite, true});
        const auto choose = mode.choose;
        image.Object().AddComponent<engine::ui::Button>().AddClickListener(
            [&dashboard, choose] { (dashboard.*choose)(); });
        *mode.image = &image;
        y -= kModeStep;
    }
    W::Pill(card, *parts.languageHandler, "PlayBtn", "Play_Btn", {0.0f, -kCardSize.y / 2.0f + 120.0f}, {380.0f, 120.0f},
            W::kGreen, [&dashboard] { dashboard.ClickOnPLayButton(); });
    parts.dashBoardManager = &dashboard;
}

}  // namespace LudoClassic
