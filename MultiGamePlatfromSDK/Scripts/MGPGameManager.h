#pragma once
// The game launcher: the first component that runs when the host starts the
// module. It reads the launch configuration from the launching Intent, loads
// the game's scene bundle, has the resource container load the game's
// resources, shows the game's splash with an animated loading label, loads
// the game scene, and finally hands the result back to the host. Its object
// survives every scene load, so every component reaches the configuration
// through `MGPGameManager::instance->sdkConfig`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Host/HostBridge.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/bundle/AssetBundle.h"

namespace boost::asio {
class io_context;
}
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace MGPSDK {

// The games a run without host can pick, by index into allGameSceneNameList.
enum class Game : std::int32_t { Ludo = 0, Kalvex = 1 };

enum class ScreenOrientation { Portrait, LandscapeLeft };

class MGPGameManager : public engine::Component {
public:
    // What the launcher needs of the platform, set when its scene is built.
    struct Platform {
        HostBridge* host = nullptr;
        // Where the bundles are; a relative `assetsPath` is resolved against it.
        std::filesystem::path streamingAssetsFolder;
        std::function<void(ScreenOrientation)> setScreenOrientation;
        // The module's one io_context, polled once a frame on the main thread;
        // the game scenes run their Socket.IO clients on it. Null where no
        // network runs (logic tests of the launcher).
        boost::asio::io_context* network = nullptr;
        // The game plays the local seat by itself through the engine's input
        // (`--autoplay`): what tests, benchmarks and runs without a mouse use.
        bool autoplay = false;
        // Result boards on which that autoplay asks for a rematch before it
        // leaves through the exit of the last one (`--rematches N`).
        int autoplayRematches = 0;
        // A tester's run (`--dashboard`): the Ludo scene opens with its
        // dashboard, and connects once a mode is chosen and played.
        bool dashboard = false;
        // The pace of the game clock (`play --time-scale`): the engine's
        // scaled time runs this many times faster than the wall, as the
        // reference server's timers then do, so that both count the same
        // seconds (a resume count-down ends on both sides at once).
        double timeScale = 1.0;
    };

    static inline MGPGameManager* instance = nullptr;
    static inline std::string sdkConfigJsonString;

    static constexpr std::string_view kResultExtra = "callBackFromHosvelToRN";
    static constexpr std::string_view kQuitResult = "{'data':'game End.', 'score':'0'}";
    static constexpr double kLabelStepSeconds = 0.5;

    explicit MGPGameManager(Platform platform);

    std::vector<std::string> scenePaths;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    engine::ui::Text* warningText = nullptr;
    bool assetFileExits = false;
    engine::ui::Text* loadingText = nullptr;
    engine::SceneObject* ThreeGameSpalshImage = nullptr;
    SDKConfig sdkConfig;
    std::vector<std::string> allGameSceneNameList;
    std::vector<engine::SceneObject*> allGameSplashImageList;
    Game game = Game::Ludo;
    bool isLandscape = false;
    int repeatRate = 0;
    std::string loadingStr;
    // Set when the dashboard's play was pressed: scenes loaded after it (the
    // scene rebuilt for another variant, a rematch) connect at once.
    bool dashboardPlayed = false;

    void CallBackMethod(const std::string& jsonString);
    void LoadAssteBundleScene(std::string sceneName, bool isLandscapeGame);
    void ChangeSplashScreen(std::string_view sceneName);
    void LoadingAnimation();
    void AnimationOnText();
    void OnClickQuite();
    void SetLanguage(const std::string& language);
    void LocalTestingForAssetBundle();

    // Whether the last CallBackMethod found a readable configuration.
    bool HasConfiguration() const { return hasConfiguration_; }
    // Whether a game scene is on its way: its scene bundle was loaded and the
    // loading routine started.
    bool IsLoadingGame() const { return gameLoadStarted_; }
    // The module's io_context for the games' connections; null without one.
    boost::asio::io_context* Network() const { return platform_.network; }
    // Whether the game scenes play the local seat by themselves.
    bool Autoplay() const { return platform_.autoplay; }
    // The same, asked by a game scene that may run without a launcher (tests).
    static bool AutoplayRequested() { return instance != nullptr && instance->Autoplay(); }
    // Whether the autoplay asks for a rematch on the result board it is on:
    // true while rematches of the run are left, each answer spending one. The
    // launcher keeps the count, as it outlives the scene that a rematch reloads.
    static bool TakeAutoplayRematch();
    // Whether this is a tester's run that starts on the Ludo dashboard.
    bool Dashboard() const { return platform_.dashboard; }
    static bool DashboardRequested() { return instance != nullptr && instance->Dashboard(); }
    // The scene bundle file that `assetsPath` names on this machine.
    std::filesystem::path ResolveAssetsPath(const std::string& assetsPath) const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadingRoutine(std::string sceneName, bool isLandscapeGame);
    void LoadSceneBundle(const std::filesystem::path& path);
    void StartSceneFromBundle(const std::string& sceneName, bool isLandscapeGame);
    void ReturnToHost(const std::string& resultText);
    void ShowLabel(std::string text);
    // `what`, then the line that asks the player to contact the developers.
    void ShowWarning(const std::string& what);
    void ForgetLauncherScene();

    Platform platform_;
    bool hasConfiguration_ = false;
    bool gameLoadStarted_ = false;
};

}  // namespace MGPSDK
