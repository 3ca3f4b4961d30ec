#include "ModuleLaunch.h"

#include <cstdio>
#include <string>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "Gameplay/KalvexScene.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "Scripts/Host/DesktopHostBridge.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/LauncherScene.h"
#include "Scripts/Screens/PlaceholderGameScene.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/ScreenHost.h"

namespace app {

namespace {

constexpr int kNoConfiguration = 3;

// The streaming-assets folder next to the executable, as the build lays it out.
std::filesystem::path StreamingAssetsFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "StreamingAssets";
}

std::optional<engine::render::Image> DecodePicture(const std::string& fileData) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(fileData.data());
    return engine::sdl::PngFile::Decode({bytes, fileData.size()});
}

}  // namespace

int LaunchModule(const ModuleLaunch& launch) {
    engine::Runtime* running = nullptr;
    MGPSDK::DesktopHostBridge::Options hostOptions;
    if (launch.data)
        hostOptions.extras.emplace("data", *launch.data);
    hostOptions.resultFile = launch.resultFile;
    hostOptions.onFinish = [&running] {
        if (running != nullptr)
            running->RequestQuit();
    };
    MGPSDK::DesktopHostBridge host(std::move(hostOptions));

    MGPSDK::MGPGameManager::Platform platform;
    platform.host = &host;
    platform.streamingAssetsFolder = StreamingAssetsFolder();
    platform.autoplay = launch.autoplay;
    platform.autoplayRematches = launch.autoplayRematches;
    platform.dashboard = launch.dashboard;
    platform.timeScale = launch.timeScale;
    platform.setScreenOrientation = [](MGPSDK::ScreenOrientation orientation) {
        // The desktop window keeps its shape; the change is only noted.
        engine::Log::Info("ModuleLaunch", orientation == MGPSDK::ScreenOrientation::Portrait
                                              ? "Screen orientation portrait"
                                              : "Screen orientation landscape left");
    };

    bool launched = false;
    engine::sdl::ScreenHost::Options screen;
    screen.title = "mgp-games";
    engine::sdl::ScreenHost::Apply(launch.screen, screen);
    screen.headlessClock = engine::ClockMode::Real;
    // The module's one io_context: every game's Socket.IO client runs on it,
    // polled once a frame so that its callbacks run on the main thread.
    boost::asio::io_context network;
    const auto keepPolling = boost::asio::make_work_guard(network);
    platform.network = &network;
    screen.poll = [&network] { network.poll(); };
    // Back on a game screen leaves the game as its own exit control does.
    screen.back = [](engine::Runtime& runtime) {
        auto* launcher = MGPSDK::MGPGameManager::instance;
        if (launcher != nullptr && runtime.CurrentScene().Name() != MGPSDK::LauncherScene::kName) {
            launcher->OnClickQuite();
        } else {
            runtime.RequestQuit();
        }
    };
    const int status = engine::sdl::ScreenHost::Run(screen, [&](engine::Runtime& runtime, engine::ui::SceneRenderer&) {
        running = &runtime;
        MGPSDK::LauncherScene::Register(runtime, platform);
        MGPSDK::PlaceholderGameScene::RegisterAll(runtime, DecodePicture);
        // The Ludo scenes replace their stand-ins.
        LudoClassic::LudoSceneBuilder::RegisterAll(runtime, DecodePicture);
        // The games replace their stand-ins as they arrive.
        Kalvex::KalvexScene::Register(runtime, DecodePicture);
        runtime.LoadScene(MGPSDK::LauncherScene::kName);
        const auto* launcher = MGPSDK::MGPGameManager::instance;
        launched = launcher != nullptr && launcher->IsLoadingGame();
        // Without a configuration there is nothing to show; a missing bundle
        // leaves its warning on screen.
        if (launcher == nullptr || !launcher->HasConfiguration())
            runtime.RequestQuit();
    });
    if (status != 0)
        return status;
    if (!launched) {
        std::fprintf(stderr, "%.*s: no usable launch configuration (see the log above)\n",
                     static_cast<int>(launch.command.size()), launch.command.data());
        return kNoConfiguration;
    }
    if (host.Finished())
        return host.ResultWritten() ? 0 : 1;
    engine::Log::Info("ModuleLaunch", "Closed before the module returned a result");
    return 0;
}

}  // namespace app
