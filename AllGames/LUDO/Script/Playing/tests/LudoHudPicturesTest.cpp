// Every HUD panel drawn through the software surface with real fonts, in
// English and in French: each label of the open panel fits its box (a French
// text is often the longer one). With MGP_HUD_PICTURES set to a folder, each
// frame is also written there as <language>-<panel>.png, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/SettingToggle.h"
#include "LUDO/Script/Playing/StartBanner.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using Hud = LudoNumberUiManager;
// The width goes together with kPixelsPerUnit below: 540 / 1080 = 0.5. Changing one without the
// other makes ExpectLabelsFit compare the drawn text with boxes on the wrong scale.
constexpr engine::render::PixelSize kScreen{540, 960};
// Pixels of the surface per canvas unit (1080 units across 540 pixels).
constexpr float kPixelsPerUnit = 0.5f;
// Rounding of glyph boxes.
constexpr float kSlackPixels = 2.0f;

// One picture to take. The variant picks the scene that is built, and the name ends up both in the
// test's name and in the file name of the picture.
struct PanelCase {
    std::string name;
    std::string variant;
    // Opens what is to be seen; returns the object whose labels must fit.
    std::function<engine::SceneObject*(LudoSceneParts&)> open;
};

struct Shown {
    PanelCase panel;
    std::string language;
};

// Builds a new scene for each panel and language and connects it to a headless renderer, so the
// test can open a panel, let time run and draw without a window.
class HudPictures : public ::testing::TestWithParam<Shown> {
protected:
    HudPictures()
        : scene_(GetParam().panel.variant,
                 [](LudoSceneParts& parts) {
                     // Set inside the scene's setup callback, so the language is known before the
                     // test opens its panel.
                     LanguageHandler::currentLanguage = GetParam().language;
                     parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                                  GameCommon::testing::ShippedTable("ludo", "EN")};
                 }),
          renderer_(engine::sdl::SdlRenderer::Headless(kScreen)),
          view_(scene_.Runtime(), *renderer_, fonts_) {
        view_.Attach();
    }
    // The current language is static and outlives the scene. Without this, a test that runs later
    // in the same process would start in the last language used here.
    ~HudPictures() override { LanguageHandler::currentLanguage.clear(); }

    // Members are built in the order they are declared and destroyed in reverse. view_ is built
    // from scene_, renderer_ and fonts_, so it has to stay last.
    engine::sdl::SdlSystem system_{engine::sdl::SdlSystem::Mode::Headless};
    engine::sdl::SdlTextRasterizer fonts_;
    LudoSceneFixture scene_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    engine::ui::SceneRenderer view_;
};

// Walks the tree depth first and stops at an inactive object, so hidden children are not measured.
// A box 400 units wide at world scale 1 is 400 * 0.5 = 200 pixels, and the slack lets its text
// reach 202.
void ExpectLabelsFit(engine::SceneObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    // An object without text, or with an empty one, is not measured itself, but its children are
    // still visited.
    if (auto* text = object.GetComponent<engine::ui::Text>(); text != nullptr && !text->GetText().empty()) {
        const engine::Vec2 box = object.transform.rectSize;
        // The world scale takes in the scale of the parents. Its x part also serves for the height
        // below, which is right only for objects scaled alike on both axes.
        const float scale = object.WorldScale().x * kPixelsPerUnit;
        // This is the size the text took when it was last laid out, so the caller draws a frame
        // before measuring.
        const auto& layout = text->LastLayout();
        // EXPECT rather than ASSERT, so one run reports every label of the panel that is too
        // large.
        EXPECT_LE(layout.width, box.x * scale + kSlackPixels) << object.Name() << ": \"" << text->GetText() << "\"";
        EXPECT_LE(layout.height, box.y * scale + kSlackPixels) << object.Name() << ": \"" << text->GetText() << "\"";
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ExpectLabelsFit(object.Child(i));
}

TEST_P(HudPictures, EveryLabelOfTheOpenPanelFitsItsBox) {
    engine::Runtime& runtime = scene_.Runtime();
    runtime.Run(0.2);
    engine::SceneObject* panel = GetParam().panel.open(scene_.Parts());
    ASSERT_NE(panel, nullptr);
    // The pop-ins have to finish before the frame is drawn, since a panel still growing would be
    // measured and pictured at a smaller scale.
    runtime.Run(1.5);
    ASSERT_TRUE(view_.DrawFrame());
    ExpectLabelsFit(*panel);
    // With the variable unset getenv gives null and nothing is written. The labels have been
    // checked by then, so the result of that check does not depend on the variable.
    if (const char* folder = std::getenv("MGP_HUD_PICTURES")) {
        std::filesystem::create_directories(folder);
        const auto pixels = renderer_->ReadPixels();
        ASSERT_TRUE(pixels.has_value());
        // With the folder "out", the French dice help becomes out/FR-help-dice.png.
        const auto file = std::filesystem::path(folder) / (GetParam().language + "-" + GetParam().panel.name + ".png");
        EXPECT_TRUE(engine::sdl::PngFile::Write(*pixels, file.string()).has_value());
    }
}

// Seats `name` on board slot `slot` with `missed` of its marks lit, as the
// seating and the miss display leave them.
void MissTurns(LudoSceneParts& parts, std::size_t slot, const std::string& name, int missed) {
    LudoNumbersUserData& seat = parts.slots[slot]->ludoNumbersUserData;
    seat.username = name;
    // Goes through all the marks, not only the missed ones, so marks lit earlier are switched off.
    // With missed = 2, marks 0 and 1 are on and the rest are off.
    for (std::size_t k = 0; k < seat.lives.size(); ++k)
        seat.lives[k]->Child(0).SetActive(static_cast<int>(k) < missed);
}

// Strip uses the first three as played, which leaves index 3, a 2, as the current number.
const std::vector<int> kNumbers = {5, 2, 6, 2, 1, 5, 3, 4, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3};

// Sets up the strip as for a player who rejoins after three turns. The turn count goes into the
// receiver first, because the calls that dim the used cards and light the current one depend on
// it.
engine::SceneObject* Strip(LudoSceneParts& parts, bool grid) {
    Hud& hud = *parts.ludoNumberUiManager;
    auto& receiver = *parts.managers->GetComponent<SocketNumberEvnetReceiver>();
    receiver.userTurnCount = 3;
    hud.NumberGeneration(kNumbers);
    hud.DisablePreviousNumbersWhenReconnect();
    hud.SlideStripTo(3);
    hud.HighlightCurrentMoveNumber();
    if (grid)
        hud.SmallToBig();
    return hud.numberView;
}

// Each entry becomes one test per language. Names must stay distinct even without their hyphens,
// because the test names drop them.
const PanelCase kPanels[] = {
    {"settings", "NUMBER",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->OnClickSettingBtn();
         return p.ludoNumberUiManager->settingPanel;
     }},
    {"settings-off", "DICE",
     [](LudoSceneParts& p) {
         // Clicked before the panel opens, so the picture shows each toggle flipped from its
         // starting state.
         for (SettingToggle* toggle : p.managers->GetRuntime().FindComponents<SettingToggle>(true))
             toggle->ClickOnToggle();
         p.ludoNumberUiManager->OnClickSettingBtn();
         return p.ludoNumberUiManager->settingPanel;
     }},
    {"help-number", "NUMBER",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->Help();
         return p.ludoNumberUiManager->helpPanel;
     }},
    {"help-dice", "DICE",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->Help();
         return p.ludoNumberUiManager->helpPanel;
     }},
    {"help-classic", "CLASSIC",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->Help();
         return p.ludoNumberUiManager->helpPanel;
     }},
    {"leave", "NUMBER",
     [](LudoSceneParts& p) {
         // This button opens the leave panel; it does not leave the table.
         p.ludoNumberUiManager->ExitYesBtn();
         return p.ludoNumberUiManager->leavePanel;
     }},
    {"invite", "DICE",
     [](LudoSceneParts& p) {
         SignUpResponceClass::PrivateTableInfo info;
         info.code = "482913";
         info.message = "Join my Ludo table with the code 482913";
         p.ludoNumberUiManager->InviteFrdPanelDataSet(true, info);
         return p.ludoNumberUiManager->inviteFrdPanel;
     }},
    {"countdown", "NUMBER",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->timerCountScreen->SetActive(true);
         // A count from 9 is still running when the frame is drawn 1.5 s later, so the screen has
         // not yet given way to the start panel.
         p.ludoNumberUiManager->CountDownStart(9);
         return p.ludoNumberUiManager->timerCountScreen;
     }},
    {"start", "CLASSIC",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->StartPanelBanner()->Play();
         return p.ludoNumberUiManager->startPanel;
     }},
    {"reconnecting", "CLASSIC",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->ReconntionAnimation();
         return p.ludoNumberUiManager->reconnationPanel;
     }},
    {"signup", "NUMBER",
     [](LudoSceneParts& p) {
         p.ludoNumberUiManager->OpenPopup(p.ludoNumberUiManager->SignUpPopup);
         return p.ludoNumberUiManager->SignUpPopup;
     }},
    {"strip", "NUMBER", [](LudoSceneParts& p) { return Strip(p, false); }},
    {"grid", "NUMBER", [](LudoSceneParts& p) { return Strip(p, true); }},
    {"info-mine", "NUMBER",
     [](LudoSceneParts& p) {
         // The seat is filled before its panel opens. Slot 0 goes with the red panel here, and
         // slot 2 with the yellow one in the next case.
         MissTurns(p, 0, "Local", 2);
         p.ludoNumberUiManager->RedInfoBtn();
         return p.ludoNumberUiManager->redInfoPanel;
     }},
    {"info-opponent", "DICE",
     [](LudoSceneParts& p) {
         MissTurns(p, 2, "Abcdef...", 1);
         p.ludoNumberUiManager->YellowInfoBtn();
         return p.ludoNumberUiManager->yellowInfoPanel;
     }},
    {"dashboard", "NUMBER",
     [](LudoSceneParts& p) {
         p.dashBoardManager->dashBordPanal->SetActive(true);
         p.dashBoardManager->ClickOnDiceButton();
         return p.dashBoardManager->dashBordPanal;
     }},
};

// Pairs each language with each panel: two languages and sixteen panels give 32 tests.
std::vector<Shown> Everything() {
    std::vector<Shown> all;
    for (const char* language : {"EN", "FR"}) {
        for (const PanelCase& panel : kPanels)
            all.push_back({panel, language});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Panels, HudPictures, ::testing::ValuesIn(Everything()), [](const auto& info) {
    std::string name = info.param.language + "_" + info.param.panel.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "FR_settings-off"
    // becomes "FR_settingsoff".
    std::erase(name, '-');
    return name;
});

}  // namespace
}  // namespace LudoClassic::testing
