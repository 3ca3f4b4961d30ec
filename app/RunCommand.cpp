// `mgp-games run --data JSON | --data-file FILE [--result-file FILE]
//                [--screenshot FILE --after SECONDS]`
//
// The desktop stands in for the host application: the launch text becomes the
// Intent's extra "data", the launcher scene starts, and when the module
// finishes its result extra is printed as one line. Exit status: 0 once the
// module has returned its result, or a screenshot was taken or the window
// closed while a game was loading or running; 2 for bad options; 3 when the
// launch configuration is missing or unreadable, or names no usable scene
// bundle (no game scene is loaded then; the launcher shows why until closed);
// 1 when the screen or the result file fails.
#include "RunCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Host/DesktopHostBridge.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/LauncherScene.h"
#include "Scripts/Screens/PlaceholderGameScene.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/ScreenHost.h"
#include "engine/sdl/ScreenshotOptions.h"

namespace app {

namespace {

constexpr int kBadOptions = 2;
constexpr int kNoConfiguration = 3;
constexpr const char* kUsage =
    "usage: mgp-games run --data JSON | --data-file FILE [--result-file FILE] [--screenshot FILE --after SECONDS]";

struct RunOptions {
    std::optional<std::string> data;
    std::optional<std::filesystem::path> resultFile;
    std::optional<engine::sdl::ScreenshotRequest> screenshot;
};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nothing, with `error` set, when the options do not make a launch.
std::optional<RunOptions> ParseOptions(Args args, std::string& error) {
    std::vector<std::string_view> rest(args.begin(), args.end());
    RunOptions options;
    options.screenshot = engine::sdl::ScreenshotOptions::Take(rest, error);
    if (!error.empty()) return std::nullopt;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string_view flag = rest[i];
        if (i + 1 >= rest.size()) {
            error = "missing value after " + std::string(flag);
            return std::nullopt;
        }
        const std::string value(rest[++i]);
        if (flag == "--data" || flag == "--data-file") {
            if (options.data) {
                error = "give the configuration once, with --data or --data-file";
                return std::nullopt;
            }
            options.data = flag == "--data" ? std::optional<std::string>(value) : ReadFile(value);
            if (!options.data) {
                error = "cannot read " + value;
                return std::nullopt;
            }
        } else if (flag == "--result-file") {
            options.resultFile = value;
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    return options;
}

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

int RunModule(Args args) {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "run: %s\n%s\n", error.c_str(), kUsage);
        return kBadOptions;
    }

    engine::Runtime* running = nullptr;
    MGPSDK::DesktopHostBridge::Options hostOptions;
    if (options->data) hostOptions.extras.emplace("data", *options->data);
    hostOptions.resultFile = options->resultFile;
    hostOptions.onFinish = [&running] {
        if (running != nullptr) running->RequestQuit();
    };
    MGPSDK::DesktopHostBridge host(std::move(hostOptions));

    MGPSDK::MGPGameManager::Platform platform;
    platform.host = &host;
    platform.streamingAssetsFolder = StreamingAssetsFolder();
    platform.setScreenOrientation = [](MGPSDK::ScreenOrientation orientation) {
        // The desktop window keeps its shape; the change is only noted.
        engine::Log::Info("RunCommand", orientation == MGPSDK::ScreenOrientation::Portrait
                                            ? "Screen orientation portrait"
                                            : "Screen orientation landscape left");
    };

    bool launched = false;
    engine::sdl::ScreenHost::Options screen;
    screen.title = "mgp-games";
    screen.screenshot = options->screenshot;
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
        runtime.LoadScene(MGPSDK::LauncherScene::kName);
        const auto* launcher = MGPSDK::MGPGameManager::instance;
        launched = launcher != nullptr && launcher->IsLoadingGame();
        // Without a configuration there is nothing to show; a missing bundle
        // leaves its warning on screen.
        if (launcher == nullptr || !launcher->HasConfiguration()) runtime.RequestQuit();
    });
    if (status != 0) return status;
    if (!launched) {
        std::fprintf(stderr, "run: no usable launch configuration (see the log above)\n");
        return kNoConfiguration;
    }
    if (host.Finished()) return host.ResultWritten() ? 0 : 1;
    engine::Log::Info("RunCommand", "Closed before the module returned a result");
    return 0;
}

}  // namespace app
