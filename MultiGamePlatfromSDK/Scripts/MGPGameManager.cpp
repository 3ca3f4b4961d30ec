/*
 * Takes a launch from the host's text to a running game scene. OnStart hands the text to
 * CallBackMethod, which parses it, checks and loads the scene bundle, and starts LoadingRoutine
 * through StartSceneFromBundle. That coroutine loads the resources, turns the screen, swaps the
 * splash and loads the scene, with a wait before each stage. The loading label runs beside it as a
 * repeating call, which ends at the splash swap or once the scene is loaded. The launcher's object
 * and its configuration outlive the scene change, and ReturnToHost passes the result back.
 */
#include "Scripts/MGPGameManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>

#include "MGPAllResourceContainer.h"
#include "Scripts/SerializeClass/SDKConfigText.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace MGPSDK {

namespace {

constexpr std::string_view kLogName = "MGPGameManager";
constexpr std::string_view kLaunchExtra = "data";
constexpr const char* kLabelCall = "AnimationOnText";
constexpr int kLabelSteps = 4;  // the word, then one, two and three dots

// Waits of the loading routine, in scaled seconds.
constexpr double kWaitBeforeResources = 1.0;
constexpr double kWaitBeforeSplash = 1.0;
constexpr double kWaitBeforeScene = 1.5;

std::string LowerCase(std::string text) {
    // The parameter is unsigned char because tolower has undefined behaviour for negative values,
    // which a plain char above 127 may become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

MGPGameManager::MGPGameManager(Platform platform) : platform_(std::move(platform)) {}

bool MGPGameManager::TakeAutoplayRematch() {
    if (instance == nullptr || !instance->Autoplay() || instance->platform_.autoplayRematches <= 0)
        return false;
    // A count of 2 answers true, true and then false.
    --instance->platform_.autoplayRematches;
    return true;
}

void MGPGameManager::OnWake() {
    instance = this;
    // The scene load at the end of LoadingRoutine destroys the launcher scene; this object must
    // remain, as the games read the configuration through `instance`.
    Object().SurviveSceneLoads();
    // Set before anything waits on it: the launcher's own steps keep the same pace as the game.
    GetRuntime().GetTime().SetTimeScale(platform_.timeScale);
}

void MGPGameManager::OnDestroyed() {
    // Clears the pointer only while it is still this object's, so that a manager that woke later
    // keeps its place.
    if (instance == this)
        instance = nullptr;
}

void MGPGameManager::OnStart() {
    if (platform_.host != nullptr && platform_.host->HasExtra(kLaunchExtra)) {
        sdkConfigJsonString = platform_.host->GetStringExtra(kLaunchExtra);
    } else {
        engine::Log::Error(kLogName, "The launching Intent has no \"data\" extra");
    }
    // Runs before LoadingAnimation, which takes the label's language from the sdkConfig filled
    // here. Without the extra, the static text goes in as it stands.
    CallBackMethod(sdkConfigJsonString);
    // Without a configuration nothing is loading, so the label stays still.
    if (hasConfiguration_)
        LoadingAnimation();
}

std::filesystem::path MGPGameManager::ResolveAssetsPath(const std::string& assetsPath) const {
    const std::filesystem::path path(assetsPath);
    // An empty path stays empty instead of becoming the folder itself, so the caller can tell that
    // nothing was named. An absolute path is used unchanged; "kalvex" becomes the kalvex entry of
    // the streaming-assets folder.
    if (assetsPath.empty() || path.is_absolute())
        return path;
    return platform_.streamingAssetsFolder / path;
}

void MGPGameManager::CallBackMethod(const std::string& jsonString) {
    auto parsed = ParseSDKConfig(jsonString);
    if (!parsed) {
        // sdkConfig is assigned only after a successful parse, so here it keeps its earlier
        // content.
        hasConfiguration_ = false;
        // The error names keys and types only; the text itself may hold the token.
        engine::Log::Error(kLogName, "Launch configuration unreadable: " + parsed.error().Message());
        return;
    }
    sdkConfig = std::move(*parsed);
    hasConfiguration_ = true;
    const auto& gameData = sdkConfig.data.gameData;
    // The player's id is enough to follow a run; the phone number stays out of the log.
    engine::Log::Info(kLogName, "Launch configuration read: game " + gameData.game + ", language " + gameData.language +
                                    ", player " + sdkConfig.data.selfUserDetails.userID);

    const std::filesystem::path path = ResolveAssetsPath(gameData.assetsPath);
    std::error_code ec;
    // The error_code overload answers false on a file system error instead of throwing; this line
    // stands outside the try block below.
    assetFileExits = !path.empty() && std::filesystem::is_regular_file(path, ec);
    if (!assetFileExits) {
        ShowWarning(" Asset File Not Found in specific path\n" + path.string());
        engine::Log::Warning(kLogName, "Asset File Not Found " + path.string());
        return;
    }
    try {
        LoadSceneBundle(path);
        // Every way the file can fail to serve the game leaves the launcher
        // saying so, as a missing file does, rather than on a silent splash.
        if (!assetBundle || !assetBundle->IsSceneBundle()) {
            ShowWarning(" Asset File Cannot Be Read as a scene bundle\n" + path.string());
            return;
        }
        StartSceneFromBundle(gameData.game, gameData.isLandscapeGame);
    } catch (const std::exception& error) {
        engine::Log::Error(kLogName, std::string("Exception || ") + error.what());
    }
}

void MGPGameManager::ShowWarning(const std::string& what) {
    if (warningText != nullptr)
        warningText->SetText(what + "\n PLEASE  CONETCT DEVELOPERS ");
}

// Reports failure through assetBundle, not a return value: it is null after a failed load, and
// stays set for a bundle without scenes, in which case scenePaths keeps its former list. Callers
// therefore test both the pointer and IsSceneBundle.
void MGPGameManager::LoadSceneBundle(const std::filesystem::path& path) {
    if (path.empty()) {
        engine::Log::Error(kLogName, "Asset Bundle Could Not Be Found");
        return;
    }
    auto loaded = engine::AssetBundle::LoadFromFile(path);
    if (!loaded) {
        assetBundle = nullptr;
        engine::Log::Error(kLogName, "Asset bundle not loaded: " + loaded.error().Message());
        return;
    }
    assetBundle = *std::move(loaded);
    if (!assetBundle->IsSceneBundle()) {
        engine::Log::Warning(kLogName, "The asset bundle holds no scenes: " + path.string());
        return;
    }
    scenePaths = assetBundle->GetAllScenePaths();
    for (std::size_t i = 0; i < scenePaths.size(); ++i) {
        engine::Log::Info(kLogName, "Scene path " + std::to_string(i) + " " + scenePaths[i]);
    }
}

// Needs a loaded assetBundle, which both callers check first. gameLoadStarted_ is never cleared,
// so one launcher starts at most one game this way, even when the routine later gives up. A
// refusal for a missing scene leaves the flag unset, and another attempt is possible.
void MGPGameManager::StartSceneFromBundle(const std::string& sceneName, bool isLandscapeGame) {
    if (gameLoadStarted_) {
        engine::Log::Warning(kLogName, "A game is already loading; " + sceneName + " is ignored");
        return;
    }
    // Found out now rather than 3.5 s in, so that nothing is loaded for a game
    // that cannot start and the host hears of the failure.
    if (!assetBundle->HoldsScene(sceneName)) {
        ShowWarning(" Asset File Has No Scene " + sceneName + "\n" + assetBundle->Path().string());
        engine::Log::Error(kLogName, "The scene bundle holds no scene " + sceneName);
        return;
    }
    gameLoadStarted_ = true;
    LoadAssteBundleScene(sceneName, isLandscapeGame);
}

void MGPGameManager::LoadAssteBundleScene(std::string sceneName, bool isLandscapeGame) {
    StartRoutine(LoadingRoutine(std::move(sceneName), isLandscapeGame));
}

// The name is taken by value because the coroutine outlives its caller's string; a reference would
// dangle after the first wait. The waits add up to 1.0 + 1.0 + 1.5 = 3.5 scaled seconds, or 1.75 s
// of real time at a time scale of 2.
engine::Routine MGPGameManager::LoadingRoutine(std::string sceneName, bool isLandscapeGame) {
    co_await engine::WaitSeconds{kWaitBeforeResources};
    // Resources are requested 2.5 scaled seconds before the scene load. A missing container is
    // only logged, and the game still starts.
    if (MGPAllResourceContainer::instance != nullptr) {
        MGPAllResourceContainer::instance->LoaddResourceAssetBundle(sceneName);
    } else {
        engine::Log::Warning(kLogName, "No resource container; the game runs without its resources");
    }
    co_await engine::WaitSeconds{kWaitBeforeSplash};
    if (platform_.setScreenOrientation) {
        platform_.setScreenOrientation(isLandscapeGame ? ScreenOrientation::LandscapeLeft
                                                       : ScreenOrientation::Portrait);
    }
    ChangeSplashScreen(sceneName);
    // The bundle is tested again after this wait because assetBundle can change meanwhile:
    // LocalTestingForAssetBundle replaces it before StartSceneFromBundle turns the second game
    // away.
    co_await engine::WaitSeconds{kWaitBeforeScene};
    // A scene is loaded only from the bundle that holds it.
    if (!assetBundle || !assetBundle->HoldsScene(sceneName)) {
        engine::Log::Error(kLogName, "The scene bundle holds no scene " + sceneName);
        co_return;
    }
    engine::Log::Info(kLogName, "Loading scene " + sceneName);
    if (!GetRuntime().LoadScene(sceneName)) {
        engine::Log::Error(kLogName, "The scene " + sceneName + " cannot be loaded");
        co_return;
    }
    ForgetLauncherScene();
}

void MGPGameManager::ForgetLauncherScene() {
    // The label, the warning and the splashes belong to the launcher scene,
    // which the load destroys while this object survives: a label step after
    // it would write to a destroyed text.
    CancelCall(kLabelCall);
    // Null pointers turn later ShowLabel, ShowWarning and ChangeSplashScreen calls into harmless
    // no-ops on these objects.
    loadingText = nullptr;
    warningText = nullptr;
    ThreeGameSpalshImage = nullptr;
    allGameSplashImageList.clear();
}

void MGPGameManager::ChangeSplashScreen(std::string_view sceneName) {
    for (std::size_t i = 0; i < allGameSceneNameList.size(); ++i) {
        // An entry matches when it contains sceneName, and the first match wins: with the entries
        // "LudoNumberMode" and "Kalvex", the name "Kalvex" picks index 1. The splash list runs
        // parallel to the names, so the same index serves both. Without a match the general splash
        // and the moving label stay.
        if (allGameSceneNameList[i].find(sceneName) == std::string::npos)
            continue;
        if (ThreeGameSpalshImage != nullptr)
            ThreeGameSpalshImage->SetActive(false);
        CancelCall(kLabelCall);
        if (i < allGameSplashImageList.size() && allGameSplashImageList[i] != nullptr) {
            allGameSplashImageList[i]->SetActive(true);
        }
        return;
    }
}

void MGPGameManager::LoadingAnimation() {
    // A language other than "fr" or "en" leaves loadingStr as it was set before.
    const std::string& language = sdkConfig.data.gameData.language;
    if (language == "fr") {
        loadingStr = "Chargement";
    } else if (language == "en") {
        loadingStr = "Loading";
    }
    ShowLabel(loadingStr);
    CallRepeating(kLabelCall, kLabelStepSeconds, kLabelStepSeconds, [this] { AnimationOnText(); });
}

void MGPGameManager::AnimationOnText() {
    ++repeatRate;
    // The label's own text holds the dots shown so far, so each step appends to what is on screen.
    ShowLabel((loadingText != nullptr ? loadingText->GetText() : std::string()) + ".");
    // The fourth step adds a dot and replaces the text within the same call, so four dots are not
    // left showing. "Loading" passes through one, two and three dots and is back to the bare word
    // after 4 × 0.5 = 2 scaled seconds.
    if (repeatRate == kLabelSteps) {
        repeatRate = 0;
        ShowLabel(loadingStr);
    }
}

void MGPGameManager::ShowLabel(std::string text) {
    if (loadingText != nullptr)
        loadingText->SetText(std::move(text));
}

void MGPGameManager::OnClickQuite() { ReturnToHost(std::string(kQuitResult)); }

void MGPGameManager::SetLanguage(const std::string& language) {
    // Changing the language also ends the module: the host gets the quit result with the language
    // added, for example 'language':'fr'.
    ReturnToHost("{'data':'game End.', 'score':'0', 'language':'" + language + "'}");
}

void MGPGameManager::ReturnToHost(const std::string& resultText) {
    if (platform_.host == nullptr) {
        engine::Log::Error(kLogName, "No host to return to");
        return;
    }
    HostIntent intent;
    intent.PutExtra(std::string(kResultExtra), resultText);
    // The result must be set before Finish, which delivers whatever was set last.
    platform_.host->SetResult(HostBridge::kResultOk, intent);
    platform_.host->Finish();
}

void MGPGameManager::LocalTestingForAssetBundle() {
    const auto index = static_cast<std::size_t>(game);
    // A negative enum value becomes a huge index in the cast, so this one test covers both ends of
    // the range.
    if (index >= allGameSceneNameList.size()) {
        engine::Log::Error(kLogName, "No scene name for game " + std::to_string(index));
        return;
    }
    const std::string sceneName = allGameSceneNameList[index];
    // Bundle files carry the scene name in lower case, "LudoNumberMode" in "ludonumbermode", while
    // the scene inside is looked up with its original spelling.
    LoadSceneBundle(platform_.streamingAssetsFolder / LowerCase(sceneName));
    if (assetBundle && assetBundle->IsSceneBundle())
        StartSceneFromBundle(sceneName, isLandscape);
}

}  // namespace MGPSDK
