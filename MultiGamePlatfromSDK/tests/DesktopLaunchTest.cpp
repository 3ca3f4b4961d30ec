// The module on the desktop host from launch text to result line: the real
// launcher scene, the placeholder game scene from a bundle, its quit control.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "MGPAllResourceContainer.h"
#include "Scripts/Host/DesktopHostBridge.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/LauncherScene.h"
#include "Scripts/Screens/PlaceholderGameScene.h"
#include "TempFolder.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MGPSDK {
namespace {

// Rewinds first, so every call returns the output from its very beginning, and the stream may turn
// from writing to reading. A line longer than the buffer arrives in pieces of up to 255
// characters, which are joined again.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        text += buffer;
    return text;
}

// Each test calls Host and then Start, because the scene is registered with a pointer to the host
// that Host builds. The constructor has by then saved the one scene bundle that a launch text can
// name.
class DesktopLaunchTest : public ::testing::Test {
protected:
    DesktopLaunchTest() {
        // The scene path's last part is the name the launch text gives as "game", while the file
        // name "ludodicemode" is its "assetsPath". Both must match the text for the launch to
        // succeed.
        engine::BundleWriter writer(engine::BundleManifest::ForScenes({"scenes/LudoDiceMode"}));
        EXPECT_TRUE(writer
                        .AddEntry("scenes/LudoDiceMode/settings.json",
                                  R"({"game":"Ludo","titleKey":"variant_dice","blurbKey":"blurb_dice"})")
                        .has_value());
        EXPECT_TRUE(writer
                        .AddEntry("localization/LudoLocalizedText_FR.json",
                                  R"({"textStringList":[{"k":"variant_dice","v":"Mode Dés"},)"
                                  R"({"k":"back_to_lobby","v":"Retour au lobby"}]})")
                        .has_value());
        const auto saved = writer.Save(temp_ / "ludodicemode");
        EXPECT_TRUE(saved) << saved.error().Message();
    }
    ~DesktopLaunchTest() override {
        if (output_ != nullptr)
            std::fclose(output_);
    }

    // The host borrows output_, which the fixture closes, and its finish callback reaches runtime_
    // through `this`. A second call would replace the host, leaving a started scene with a
    // dangling pointer.
    DesktopHostBridge& Host(const std::string& data) {
        DesktopHostBridge::Options options;
        options.extras.emplace("data", data);
        options.output = output_;
        options.resultFile = temp_ / "result.txt";
        options.onFinish = [this] { runtime_.RequestQuit(); };
        host_.emplace(std::move(options));
        return *host_;
    }

    void Start(HostBridge& host) {
        LauncherScene::Register(runtime_, {&host, temp_.Path(), nullptr});
        PlaceholderGameScene::RegisterAll(runtime_);
        ASSERT_TRUE(runtime_.LoadScene(LauncherScene::kName));
    }

    // Members are destroyed in reverse order: the runtime with its scenes goes before the host
    // they point to, and the folder goes last.
    engine::testing::TempFolder temp_;
    std::FILE* output_ = std::tmpfile();
    std::optional<DesktopHostBridge> host_;
    engine::Runtime runtime_{engine::ClockMode::Virtual};
};

TEST_F(DesktopLaunchTest, LaunchesThePlaceholderWhoseQuitControlPrintsTheResult) {
    auto& host = Host(R"({"data":{"accessToken":"t","gameData":{"assetsPath":"ludodicemode",)"
                      R"("game":"LudoDiceMode","language":"fr"}}})");
    Start(host);
    // No time has run yet, so this is the label's first step, the French word without dots.
    auto* label = runtime_.FindObject("LauncherCanvas/Loading/LoadingText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Text>()->GetText(), "Chargement");

    // The launcher loads the game scene 3.5 s after its start, so 3.6 s is just past it.
    runtime_.Run(3.6);
    ASSERT_EQ(runtime_.CurrentScene().Name(), "LudoDiceMode");
    auto* variant = runtime_.FindObject("LudoDiceModeCanvas/Card/Variant");
    ASSERT_NE(variant, nullptr);
    // The text comes from the bundle: settings.json gives the key "variant_dice", and the French
    // table turns it into these words.
    EXPECT_EQ(variant->GetComponent<engine::ui::Text>()->GetText(), "Mode Dés");
    auto* quit = runtime_.FindObject("LudoDiceModeCanvas/QuitButton");
    ASSERT_NE(quit, nullptr);
    // Checked before the click, so that the request seen later can only come from the button.
    EXPECT_FALSE(runtime_.QuitRequested());

    quit->GetComponent<engine::ui::Button>()->Click();
    // The extra's key, "=", its value and a newline; the stream and the result file must both hold
    // exactly this.
    const std::string line = "callBackFromHosvelToRN={'data':'game End.', 'score':'0'}\n";
    EXPECT_EQ(ReadAll(output_), line);
    std::ifstream file(temp_ / "result.txt");
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), line);
    EXPECT_EQ(host.ResultCode(), -1);
    EXPECT_TRUE(runtime_.QuitRequested());

    host.Finish();  // an Activity finishes once
    // The whole output is compared, so a second printed line would fail here.
    EXPECT_EQ(ReadAll(output_), line);
}

TEST_F(DesktopLaunchTest, LauncherSceneWiresEverySplashToItsGameScene) {
    // Text that cannot be parsed leaves the manager without a configuration, so the splashes
    // change only when the test asks.
    auto& host = Host("not json");
    Start(host);
    auto* manager = MGPGameManager::instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->HasConfiguration());
    ASSERT_EQ(manager->allGameSceneNameList.size(), manager->allGameSplashImageList.size());
    EXPECT_EQ(manager->allGameSceneNameList[static_cast<int>(Game::Ludo)], "LudoNumberMode");
    EXPECT_EQ(manager->allGameSceneNameList[static_cast<int>(Game::Kalvex)], "Kalvex");
    for (const auto name : PlaceholderGameScene::kSceneNames) {
        manager->ChangeSplashScreen(name);
        // Stays false when the name has no entry in the list, so a missing scene fails as well as
        // a hidden splash.
        bool shown = false;
        for (std::size_t i = 0; i < manager->allGameSceneNameList.size(); ++i) {
            if (manager->allGameSceneNameList[i] == name)
                shown = manager->allGameSplashImageList[i]->ActiveSelf();
        }
        EXPECT_TRUE(shown) << name;
    }
    EXPECT_NE(MGPAllResourceContainer::instance, nullptr);
    EXPECT_FALSE(host.Finished());
}

}  // namespace
}  // namespace MGPSDK
