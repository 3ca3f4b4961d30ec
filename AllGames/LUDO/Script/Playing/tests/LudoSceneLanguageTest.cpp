// The Ludo scene in both languages: its fixed labels come from the real
// tables, and the settings panel's language button switches them at run time.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

class LudoSceneLanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    LudoSceneLanguageTest() {
        MGPSDK::MGPGameManager::instance = &launcher_;
        launcher_.sdkConfig.data.gameData.language = GetParam();
        launcher_.sdkConfig.data.lobbyData.gameModeName = "DICE";
        LanguageHandler::currentLanguage.clear();
        // Built once the launcher holds the language: the scene's GameManager
        // starts the language handler when the load ends.
        scene_.emplace("DICE", [](LudoSceneParts& parts) {
            parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                         GameCommon::testing::ShippedTable("ludo", "EN")};
        });
    }
    ~LudoSceneLanguageTest() override {
        scene_.reset();
        MGPSDK::MGPGameManager::instance = nullptr;
        LanguageHandler::currentLanguage.clear();
    }

    // The scene's GameManager has started it, with the tables its bundle carries.
    void Start() { scene_->Runtime().Step(); }

    const std::string& TextAt(std::string_view path) {
        return scene_->Parts().canvas->FindChild(path)->GetComponent<engine::ui::Text>()->GetText();
    }
    engine::SceneObject& Hud(std::string_view path) { return *scene_->Parts().hudCanvas->FindChild(path); }

    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    std::optional<LudoSceneFixture> scene_;
};

TEST_P(LudoSceneLanguageTest, SettingsLanguageButtonSwitchesTheHud) {
    Start();
    const bool french = std::string(GetParam()) == "fr";
    EXPECT_EQ(TextAt("TopBar/Title/Variant"), french ? "Mode Dés" : "Dice Mode");
    EXPECT_EQ(Hud("SettingPanel/Content/LanguageLabel").GetComponent<engine::ui::Text>()->GetText(),
              french ? "Langue" : "Language");

    Hud("SettingPanel").SetActive(true);  // as the settings button opens it
    Hud("SettingPanel/Content/LanguageButton").GetComponent<engine::ui::Button>()->Click();
    engine::SceneObject& panel = Hud("LanguagePanel");
    ASSERT_TRUE(panel.ActiveSelf());
    panel.FindChild(french ? "Card/English" : "Card/French")->GetComponent<engine::ui::Button>()->Click();

    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(TextAt("TopBar/Title/Variant"), french ? "Dice Mode" : "Mode Dés");
    EXPECT_EQ(Hud("SettingPanel/Content/LanguageButton/Caption").GetComponent<engine::ui::Text>()->GetText(),
              french ? "EN" : "FR");
}

// Every fixed label of the scene, in every variant, has its key in both
// tables and shows a text once the scene has started.
TEST_P(LudoSceneLanguageTest, EveryFixedLabelHasItsTextInBothTables) {
    for (const char* mode : {"NUMBER", "DICE", "CLASSIC"}) {
        SCOPED_TRACE(mode);
        launcher_.sdkConfig.data.lobbyData.gameModeName = mode;
        LudoSceneFixture scene{mode, [](LudoSceneParts& parts) {
                                   parts.languageHandler->languageTextAssets = {
                                       GameCommon::testing::ShippedTable("ludo", "FR"),
                                       GameCommon::testing::ShippedTable("ludo", "EN")};
                               }};
        scene.Runtime().Step();
        GameCommon::testing::ExpectEveryLabelInBothTables<LanguageTextController>(scene.Runtime(), "ludo");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LudoSceneLanguageTest, ::testing::Values("fr", "en"));

}  // namespace
}  // namespace LudoClassic::testing
