#pragma once
// A launcher scene on a virtual clock, with a recording host and a
// streaming-assets folder of bundles made for the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "MGPAllResourceContainer.h"
#include "Scripts/Host/HostBridge.h"
#include "Scripts/MGPGameManager.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/ui/Text.h"

namespace MGPSDK::testing {

class RecordingHost : public HostBridge {
public:
    std::optional<std::string> data;
    std::optional<int> resultCode;
    HostIntent result;
    int finishCount = 0;

    bool HasExtra(std::string_view name) const override { return name == "data" && data.has_value(); }
    std::string GetStringExtra(std::string_view name) const override { return HasExtra(name) ? *data : std::string(); }
    void SetResult(int code, const HostIntent& intent) override {
        resultCode = code;
        result = intent;
    }
    void Finish() override { ++finishCount; }
};

// Every log line of the test, to look for what must never be written.
class LogRecorder {
public:
    LogRecorder() {
        id_ = engine::Log::AddThreadedListener([this](const engine::LogMessage& m) { lines.push_back(m.text); });
    }
    ~LogRecorder() { engine::Log::RemoveListener(id_); }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::ListenerId id_;
};

class LauncherFixture : public ::testing::Test {
protected:
    static constexpr const char* kToken = "tok-SECRET-4f9c";

    // The scene names the test launcher knows, each with a splash object.
    const std::vector<std::string> kSplashNames = {"LudoNumberMode", "Kalvex", "LudoClassicMode", "LudoDiceMode"};

    LauncherFixture() {
        runtime_.RegisterScene("Launcher", [this](engine::Scene& scene) { BuildLauncher(scene); });
        for (const auto& name : kSplashNames) {
            runtime_.RegisterScene(name, [name](engine::Scene& scene) { scene.CreateObject(name + " root"); });
        }
    }
    ~LauncherFixture() override { MGPGameManager::sdkConfigJsonString.clear(); }

    // A launch text for `game`, its bundle file and language.
    std::string LaunchText(const std::string& game, const std::string& assetsPath, const std::string& language,
                           bool landscape = false) const {
        return R"({"data":{"accessToken":")" + std::string(kToken) +
               R"(","lobbyData":{"gameModeName":"NUMBER"},"gameData":{"assetsPath":")" + assetsPath + R"(","game":")" +
               game + R"(","isLandscapeGame":)" + (landscape ? "true" : "false") + R"(,"language":")" + language +
               R"("},"selfUserDetails":{"userID":"u1","displayName":"Zoe"}}})";
    }

    void WriteSceneBundle(const std::string& file, const std::vector<std::string>& scenes) {
        std::vector<std::string> paths;
        for (const auto& scene : scenes)
            paths.push_back("scenes/" + scene);
        engine::BundleWriter writer(engine::BundleManifest::ForScenes(paths));
        const auto saved = writer.Save(streaming_ / file);
        ASSERT_TRUE(saved) << saved.error().Message();
    }

    void WriteResourceBundle(const std::string& file) {
        engine::BundleWriter writer(engine::BundleManifest::ForAssets({
            {"JuiceSplash", engine::AssetType::Material, "materials/JuiceSplash.json"},
            {"Body", engine::AssetType::Font, "fonts/Body.ttf"},
            {"Body", engine::AssetType::Material, "materials/Body.json"},
            {"Wood", engine::AssetType::Texture, "textures/Wood.svg"},
        }));
        ASSERT_TRUE(writer
                        .AddEntry("materials/JuiceSplash.json",
                                  R"({"name":"JuiceSplash","color":"#FF0000FF","shader":"Particles/Additive"})")
                        .has_value());
        ASSERT_TRUE(writer.AddEntry("materials/Body.json", R"({"name":"Body","shader":"TextMesh/Distance Field"})")
                        .has_value());
        ASSERT_TRUE(writer.AddEntry("fonts/Body.ttf", "font bytes").has_value());
        ASSERT_TRUE(writer.AddEntry("textures/Wood.svg", "<svg/>").has_value());
        const auto saved = writer.Save(streaming_.string() + file);
        ASSERT_TRUE(saved) << saved.error().Message();
    }

    // Starts the launcher as the host would, with `text` as the extra "data".
    void Launch(std::optional<std::string> text) {
        host_.data = std::move(text);
        startedAt_ = runtime_.GetTime().Now();
        ASSERT_TRUE(runtime_.LoadScene("Launcher"));
    }

    // Brings the runtime to `seconds` after the launcher started.
    void RunTo(double seconds) { runtime_.Run(startedAt_ + seconds - runtime_.GetTime().Now()); }

    // Ends the launcher of an earlier case, so that a table of cases can each
    // start afresh: its surviving objects go, and the host forgets.
    void TearDownLauncher() {
        if (MGPGameManager::instance != nullptr)
            MGPGameManager::instance->Object().Destroy();
        if (MGPAllResourceContainer::instance != nullptr)
            MGPAllResourceContainer::instance->Object().Destroy();
        runtime_.Step();  // releases the destroyed objects
        MGPGameManager::sdkConfigJsonString.clear();
        host_ = RecordingHost{};
        orientations_.clear();
    }

    MGPGameManager& Manager() const { return *MGPGameManager::instance; }
    std::string LabelText() const { return loadingText_->GetText(); }
    std::string SceneName() const { return runtime_.CurrentScene().Name(); }

    engine::testing::TempFolder temp_;
    std::filesystem::path streaming_ = temp_.Path();
    RecordingHost host_;
    std::vector<ScreenOrientation> orientations_;
    engine::Runtime runtime_{engine::ClockMode::Virtual};
    engine::ui::Text* loadingText_ = nullptr;
    engine::ui::Text* warningText_ = nullptr;
    engine::SceneObject* genericSplash_ = nullptr;
    std::vector<engine::SceneObject*> splashes_;
    double startedAt_ = 0.0;
    // The game clock's pace the launcher is given (`play --time-scale`).
    double timeScale_ = 1.0;

private:
    // As the real launcher scene is laid out: the launcher's object survives
    // scene loads, while the label, the warning and the splashes belong to the
    // launcher scene's own object and go with it.
    void BuildLauncher(engine::Scene& scene) {
        auto& root = scene.CreateObject("Launcher");
        root.AddComponent<MGPAllResourceContainer>(streaming_);
        MGPGameManager::Platform platform{&host_, streaming_,
                                          [this](ScreenOrientation o) { orientations_.push_back(o); }};
        platform.timeScale = timeScale_;
        auto& manager = root.AddComponent<MGPGameManager>(std::move(platform));
        auto& screen = scene.CreateObject("LauncherCanvas");
        loadingText_ = &screen.CreateChild("LoadingText").AddComponent<engine::ui::Text>();
        warningText_ = &screen.CreateChild("WarningText").AddComponent<engine::ui::Text>();
        genericSplash_ = &screen.CreateChild("ThreeGameSplash");
        splashes_.clear();
        for (const auto& name : kSplashNames) {
            auto& splash = screen.CreateChild(name + " splash");
            splash.SetActive(false);
            splashes_.push_back(&splash);
        }
        manager.loadingText = loadingText_;
        manager.warningText = warningText_;
        manager.ThreeGameSpalshImage = genericSplash_;
        manager.allGameSceneNameList = kSplashNames;
        manager.allGameSplashImageList = splashes_;
    }
};

}  // namespace MGPSDK::testing
