/*
 * Drives the launcher on a virtual clock from launch text to game scene, and checks what the host
 * gets back. Start-up reads the text and checks the scene bundle at once; the resource bundle
 * follows at 1 s, the game's splash and orientation at 2 s, and the scene at 3.5 s. Tests
 * therefore write their bundles before Launch and look just before and just after a step is due.
 * The manager, the container and the configuration text are static, so a test that launches
 * several times calls TearDownLauncher before each launch.
 */
#include "Scripts/MGPGameManager.h"

#include <gtest/gtest.h>

#include "LauncherFixture.h"

namespace MGPSDK {
namespace {

using testing::LauncherFixture;
using testing::LogRecorder;

class MGPGameManagerTest : public LauncherFixture {
protected:
    // The label at the middle of each 0.5-s step, from the start of the launcher.
    std::vector<std::string> LabelSteps(int steps) {
        // Samples fall at 0.25 s, 0.75 s, 1.25 s and so on, midway between two label changes, so a
        // small timing difference cannot alter the result. RunTo counts from the launch, so the
        // offsets do not add up.
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            RunTo(0.25 + 0.5 * i);
            seen.push_back(LabelText());
        }
        return seen;
    }
};

// The label has four states and then starts over: six samples end at 2.75 s, in the second round.
// A language without a word of its own, here "de", still shows the dots.
TEST_F(MGPGameManagerTest, LoadingLabelCyclesThroughTheDotsEveryHalfSecond) {
    struct Case {
        const char* language;
        std::vector<std::string> steps;
    } cases[] = {
        {"fr", {"Chargement", "Chargement.", "Chargement..", "Chargement...", "Chargement", "Chargement."}},
        {"en", {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}},
        {"de", {"", ".", "..", "...", "", "."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LauncherFixture::TearDownLauncher();
        // A missing bundle file keeps the launcher on its splash, label running.
        Launch(LaunchText("LudoNumberMode", "absent", c.language));
        // The last samples lie after 2 s, when a launch that succeeds would have changed the
        // splash and stopped the label.
        EXPECT_EQ(LabelSteps(6), c.steps);
    }
}

TEST_F(MGPGameManagerTest, MissingBundleFileShowsTheWarningAndLoadsNothing) {
    Launch(LaunchText("LudoNumberMode", "nowhere/ludo", "en"));
    const std::string path = (streaming_ / "nowhere/ludo").string();
    // The message is compared whole, spacing and spelling included, with the full path that was
    // looked for.
    EXPECT_EQ(warningText_->GetText(),
              " Asset File Not Found in specific path\n" + path + "\n PLEASE  CONETCT DEVELOPERS ");
    EXPECT_FALSE(Manager().assetFileExits);
    // Well past the 3.5 s step, so a scene that was merely late would have shown up.
    RunTo(6.0);
    EXPECT_EQ(SceneName(), "Launcher");
    EXPECT_TRUE(Manager().IsCallPending("AnimationOnText"));
    EXPECT_EQ(MGPAllResourceContainer::instance->resourceAssetBundle, nullptr);
}

TEST_F(MGPGameManagerTest, NoConfigurationStopsStartUpWithTheLabelStill) {
    // Three ways to have no configuration: the extra is absent, the text is not JSON, or it is
    // JSON with a number where the game's name belongs.
    const std::optional<std::string> texts[] = {std::nullopt, "not json", R"({"data":{"gameData":{"game":7}}})"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.value_or("<no extra>"));
        LauncherFixture::TearDownLauncher();
        LogRecorder log;
        Launch(text);
        RunTo(6.0);
        EXPECT_FALSE(Manager().HasConfiguration());
        EXPECT_EQ(LabelText(), "");
        // The empty label alone would not prove that the animation is off, since a language
        // without a word also shows an empty text at this moment.
        EXPECT_FALSE(Manager().IsCallPending("AnimationOnText"));
        EXPECT_EQ(SceneName(), "Launcher");
        EXPECT_TRUE(log.Contains("MGPGameManager ||"));
    }
}

// The resource bundle comes before the game scene, so that its assets can be fetched by the time
// the scene starts.
TEST_F(MGPGameManagerTest, LoadsResourcesThenSplashThenTheGameSceneOnSchedule) {
    WriteSceneBundle("ludonumbermode", {"LudoNumberMode"});
    WriteResourceBundle("/ludonumberresources");
    Launch(LaunchText("LudoNumberMode", "ludonumbermode", "en"));
    // Filled during start-up, before the clock has moved.
    EXPECT_EQ(Manager().scenePaths, std::vector<std::string>{"scenes/LudoNumberMode"});

    // The pairs 0.95 and 1.05, 1.95 and 2.05, 3.45 and 3.55 enclose each step within a tenth of a
    // second.
    RunTo(0.95);
    EXPECT_EQ(MGPAllResourceContainer::instance->resourceAssetBundle, nullptr);
    RunTo(1.05);
    ASSERT_NE(MGPAllResourceContainer::instance->resourceAssetBundle, nullptr);
    EXPECT_EQ(MGPAllResourceContainer::instance->resourceAssetBundle->Path(),
              streaming_.string() + "/ludonumberresources");

    RunTo(1.95);
    EXPECT_TRUE(orientations_.empty());
    EXPECT_TRUE(genericSplash_->ActiveSelf());
    RunTo(2.05);
    // Comparing the whole list also shows that the screen was turned just once.
    EXPECT_EQ(orientations_, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    EXPECT_FALSE(genericSplash_->ActiveSelf());
    EXPECT_TRUE(splashes_[0]->ActiveSelf());
    EXPECT_FALSE(Manager().IsCallPending("AnimationOnText"));

    RunTo(3.45);
    EXPECT_EQ(SceneName(), "Launcher");
    RunTo(3.55);
    EXPECT_EQ(SceneName(), "LudoNumberMode");
    // Launcher and container live on beside the game.
    ASSERT_NE(MGPGameManager::instance, nullptr);
    // The launcher's object survives the scene load, so the game can still read the configuration
    // and fetch resources through the static instances.
    EXPECT_FALSE(MGPGameManager::instance->Object().IsDestroyed());
    EXPECT_EQ(MGPGameManager::instance->sdkConfig.data.lobbyData.gameModeName, "NUMBER");
    ASSERT_NE(MGPAllResourceContainer::instance, nullptr);
    EXPECT_NE(MGPAllResourceContainer::instance->GetParticleMatirial("JuiceSplash"), nullptr);
}

TEST_F(MGPGameManagerTest, TheGameClocksPaceRunsTheLauncherAndTheGameAlike) {
    // The launcher's steps are game seconds: at twice the pace, the game
    // scene comes after half the wall time, and keeps the pace.
    constexpr double kScale = 2.0;
    constexpr double kGameSceneAt = 3.5;
    // Must be set before Launch, because the launcher copies the value when its scene is built.
    timeScale_ = kScale;
    WriteSceneBundle("kalvex", {"Kalvex"});
    WriteResourceBundle("/kalvexresources");
    Launch(LaunchText("Kalvex", "kalvex", "en"));
    EXPECT_DOUBLE_EQ(runtime_.GetTime().TimeScale(), kScale);
    // 3.5 game seconds at twice the pace take 1.75 s. This runs 1.70 s, or 3.4 game seconds; the
    // next 0.1 s brings it to 3.6.
    runtime_.Run(kGameSceneAt / kScale - 0.05);
    EXPECT_EQ(SceneName(), "Launcher");
    runtime_.Run(0.1);
    EXPECT_EQ(SceneName(), "Kalvex");
    EXPECT_DOUBLE_EQ(runtime_.GetTime().TimeScale(), kScale) << "the game runs at the same pace";
}

TEST_F(MGPGameManagerTest, LandscapeGameTurnsTheScreenToLandscape) {
    WriteSceneBundle("kalvex", {"Kalvex"});
    // The path is absolute here, where other tests give one relative to the streaming folder. No
    // resource bundle is written either, and its absence does not keep the scene from loading.
    Launch(LaunchText("Kalvex", (streaming_ / "kalvex").string(), "fr", /*landscape=*/true));
    RunTo(2.05);
    EXPECT_EQ(orientations_, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_TRUE(splashes_[1]->ActiveSelf());
    RunTo(3.6);  // the splash went with the launcher scene
    EXPECT_EQ(SceneName(), "Kalvex");
}

TEST_F(MGPGameManagerTest, SplashGoesToTheFirstEntryHoldingTheSceneName) {
    // The absent bundle keeps the timed steps from running, so only the direct calls below change
    // the splash.
    Launch(LaunchText("LudoNumberMode", "absent", "en"));
    auto& manager = Manager();
    manager.ChangeSplashScreen("Chess");  // no entry: nothing changes
    EXPECT_TRUE(genericSplash_->ActiveSelf());
    EXPECT_TRUE(manager.IsCallPending("AnimationOnText"));

    // The entry only has to contain the given text. "Dice" occurs in the fourth name alone, so
    // index 3 is shown and the label stops.
    manager.ChangeSplashScreen("Dice");  // a part of "LudoDiceMode"
    EXPECT_FALSE(genericSplash_->ActiveSelf());
    EXPECT_TRUE(splashes_[3]->ActiveSelf());
    EXPECT_FALSE(splashes_[0]->ActiveSelf());
    EXPECT_FALSE(manager.IsCallPending("AnimationOnText"));
}

TEST_F(MGPGameManagerTest, UnknownSceneNameKeepsTheGenericSplashAndLabelUntilTheSceneLoads) {
    // The runtime must know the scene to load it, but the launcher's splash list does not contain
    // it.
    runtime_.RegisterScene("Chess", [](engine::Scene& scene) { scene.CreateObject("board"); });
    WriteSceneBundle("chess", {"Chess"});
    Launch(LaunchText("Chess", "chess", "en"));
    // After the 2 s splash step and before the 3.5 s scene load, so the step has run and found no
    // entry.
    RunTo(3.4);
    EXPECT_TRUE(genericSplash_->ActiveSelf());
    EXPECT_TRUE(Manager().IsCallPending("AnimationOnText"));
    RunTo(3.6);
    EXPECT_EQ(SceneName(), "Chess");
    // The label went with the launcher scene: its steps stop with it (under
    // ASan a step after the load is a use of the destroyed text).
    EXPECT_FALSE(Manager().IsCallPending("AnimationOnText"));
    // Another 2.4 s, time enough for several half-second label steps had they not been cancelled.
    RunTo(6.0);
    EXPECT_EQ(SceneName(), "Chess");
}

// Being present on disk is not enough: the file must open as a bundle and hold the configured
// scene, or nothing is scheduled.
TEST_F(MGPGameManagerTest, BundleThatCannotServeTheSceneLeavesTheLauncherOnItsSplash) {
    WriteSceneBundle("other", {"LudoDiceMode"});  // not the configured scene
    WriteResourceBundle("/resources-only");       // not a scene bundle
    { std::ofstream(streaming_ / "broken") << "not a zip"; }
    for (const char* file : {"other", "resources-only", "broken"}) {
        SCOPED_TRACE(file);
        // Only the launcher is taken down; the three files stay in the folder for all the rounds.
        LauncherFixture::TearDownLauncher();
        Launch(LaunchText("LudoNumberMode", file, "en"));
        // Said on screen at once, and nothing is on its way, so that the host
        // hears of the failure.
        EXPECT_NE(warningText_->GetText().find("PLEASE  CONETCT DEVELOPERS"), std::string::npos);
        EXPECT_FALSE(Manager().IsLoadingGame());
        RunTo(6.0);
        EXPECT_EQ(SceneName(), "Launcher");
        // The orientation belongs to the 2 s step, which must not run for a failed bundle.
        EXPECT_TRUE(orientations_.empty()) << "a game that cannot start turned the screen";
    }
}

TEST_F(MGPGameManagerTest, ResultsReachTheHostExactlyAsWritten) {
    // The absent bundle leaves the manager alive on its splash, which is all these calls need.
    Launch(LaunchText("LudoNumberMode", "absent", "en"));
    Manager().OnClickQuite();
    EXPECT_EQ(host_.resultCode, -1);
    EXPECT_EQ(host_.result.extras.at("callBackFromHosvelToRN"), "{'data':'game End.', 'score':'0'}");
    EXPECT_EQ(host_.finishCount, 1);

    Manager().SetLanguage("fr");
    // The second result replaces the first under the same key and adds the language, so the host
    // still finds a single extra.
    EXPECT_EQ(host_.result.extras.at("callBackFromHosvelToRN"), "{'data':'game End.', 'score':'0', 'language':'fr'}");
    EXPECT_EQ(host_.result.extras.size(), 1u);
}

TEST_F(MGPGameManagerTest, RunWithoutHostLoadsTheChosenGameFromStreamingAssets) {
    WriteSceneBundle("kalvex", {"Kalvex"});
    // Start-up stops without a configuration, so the manager waits until it is told what to load.
    Launch(std::nullopt);  // no host configuration at all
    auto& manager = Manager();
    // Game and orientation are set before the call, which takes its scene from them in place of a
    // launch text.
    manager.game = Game::Kalvex;
    manager.isLandscape = true;
    manager.LocalTestingForAssetBundle();
    EXPECT_EQ(manager.scenePaths, std::vector<std::string>{"scenes/Kalvex"});
    // No time passed between the launch and the call, so the usual 3.5 s still applies.
    RunTo(3.6);
    EXPECT_EQ(orientations_, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_EQ(SceneName(), "Kalvex");
}

TEST_F(MGPGameManagerTest, NoLogLineEverHoldsTheAccessToken) {
    WriteSceneBundle("ludonumbermode", {"LudoNumberMode"});
    WriteResourceBundle("/ludonumberresources");
    // Created before the launch, so that it also hears what start-up logs about the text.
    LogRecorder log;
    Launch(LaunchText("LudoNumberMode", "ludonumbermode", "en"));
    RunTo(4.0);
    Manager().OnClickQuite();
    // A text that fails to parse while holding the token is not echoed either.
    Manager().CallBackMethod(R"({"data":{"accessToken":")" + std::string(kToken) + R"(","lobbyData":[]}})");
    Manager().CallBackMethod(R"({"data":{"accessToken":")" + std::string(kToken) + R"(",)");
    // Guards against an empty recording, in which no token could be found whatever the code did.
    EXPECT_GT(log.lines.size(), 5u);
    EXPECT_FALSE(log.Contains(kToken));
    // The middle part of the token alone, to catch a line that holds a shortened form of it.
    EXPECT_FALSE(log.Contains("SECRET"));
}

}  // namespace
}  // namespace MGPSDK
