#pragma once
// Both games' language handlers side by side, with a launch configuration
// and tables made by the test, so that one typed test checks the shared design
// through each game's own instantiation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Kalvex/Scripts/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace GameCommon::testing {

struct LudoGame {
    using Handler = LudoClassic::LanguageHandler;
    using Controller = LudoClassic::LanguageTextController;
    static constexpr int kFrenchValue = 0;
    static constexpr int kEnglishValue = 1;
    static constexpr const char* kSceneBundle = "ludonumbermode";
};

struct KalvexGame {
    using Handler = Kalvex::LanguageHandler;
    using Controller = Kalvex::LanguageTextController;
    static constexpr int kFrenchValue = 1;
    static constexpr int kEnglishValue = 0;
    static constexpr const char* kSceneBundle = "kalvex";
};

// A launcher holding a configuration, as the game scenes find it.
class ScopedLaunch {
public:
    ScopedLaunch() { MGPSDK::MGPGameManager::instance = &manager; }
    ~ScopedLaunch() { MGPSDK::MGPGameManager::instance = nullptr; }
    ScopedLaunch(const ScopedLaunch&) = delete;
    ScopedLaunch& operator=(const ScopedLaunch&) = delete;

    void SetLanguage(std::string language) { manager.sdkConfig.data.gameData.language = std::move(language); }
    void SetMode(std::string mode) { manager.sdkConfig.data.lobbyData.gameModeName = std::move(mode); }

    MGPSDK::MGPGameManager manager{MGPSDK::MGPGameManager::Platform{}};
};

// Every warning of the test, to count how often something was reported.
class WarningRecorder {
public:
    WarningRecorder() {
        id_ = engine::Log::AddThreadedListener([this](const engine::LogMessage& m) {
            if (m.level != engine::LogLevel::Info)
                lines.push_back(m.text);
        });
    }
    ~WarningRecorder() { engine::Log::RemoveListener(id_); }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    std::size_t Count(std::string_view part) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(lines, [part](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    std::vector<std::string> lines;

private:
    engine::Log::ListenerId id_;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string TableText(const Entries& entries) {
    std::string text = R"({"textStringList":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += (i == 0 ? "" : ",");
        text += R"({"k":")" + entries[i].first + R"(","v":")" + entries[i].second + R"("})";
    }
    return text + "]}";
}

template <class Game>
class LocalizationTest : public ::testing::Test {
protected:
    using Handler = typename Game::Handler;
    using Controller = typename Game::Controller;

    LocalizationTest() { ResetProcessState(); }
    ~LocalizationTest() override { ResetProcessState(); }

    static void ResetProcessState() {
        Handler::currentLanguage.clear();
        Handler::forceDynamicTextStrAct.Clear();
    }

    // A handler on its own object, with the French and English tables put at
    // the game's own index of each language.
    Handler& MakeHandler(const Entries& french, const Entries& english, const std::string& name = "LanguageHandler") {
        Handler& handler = runtime.CreateObject(name).template AddComponent<Handler>();
        handler.languageTextAssets.resize(2);
        handler.languageTextAssets[Game::kFrenchValue] = {"LudoLocalizedText_FR", TableText(french)};
        handler.languageTextAssets[Game::kEnglishValue] = {"LudoLocalizedText_EN", TableText(english)};
        return handler;
    }

    // A fixed label with its scene text, localized by `key`.
    std::pair<engine::ui::Text*, Controller*> MakeLabel(Handler& handler, const std::string& key,
                                                        const std::string& sceneText = "scene text") {
        engine::SceneObject& object = runtime.CreateObject("Label_" + key);
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetText(sceneText);
        Controller& controller = handler.AddTextController(object, key);
        return {&text, &controller};
    }

    // What the scene manager does when the scene starts, then the frame in
    // which the deferred label rewrite happens.
    void StartScene() {
        GameCommon::IStartable::CustomStartAll(runtime);
        runtime.Step();
    }

    engine::Runtime runtime;
    ScopedLaunch launch;
};

using BothGames = ::testing::Types<LudoGame, KalvexGame>;

}  // namespace GameCommon::testing
