// `mgp-games run` as a host would start it: how the process exits when the scene
// bundle cannot serve the configured game. (A bundle that serves it reaches the
// game scene: mgp_games_run_reaches_the_game_scene.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MgpGamesProcess.h"

namespace {

using app::testing::Finished;
using app::testing::RunMgpGames;

constexpr int kNoUsableLaunch = 3;

// A launch configuration for `game` whose scene bundle is `assetsPath`.
std::string LaunchText(const std::string& game, const std::string& assetsPath) {
    return R"({"data":{"accessToken":"t","lobbyData":{"gameModeName":"DICE"},"gameData":{"assetsPath":")" + assetsPath +
           R"(","game":")" + game + R"(","language":"en"},"selfUserDetails":{"userID":"u1","displayName":"Zoe"}}})";
}

struct LaunchCase {
    const char* name;
    const char* game;
    const char* assetsPath;  // relative: in the build's streaming-assets folder
    const char* logged;
};

TEST(RunCommand, ExitsThreeWhenTheSceneBundleCannotServeTheGame) {
    const LaunchCase cases[] = {
        {"bundle missing", "LudoDiceMode", "no-such-bundle", "Asset File Not Found"},
        {"bundle of another scene", "LudoNumberMode", "ludodicemode", "The scene bundle holds no scene LudoNumberMode"},
        {"resource bundle", "LudoDiceMode", "ludodiceresources", "holds no scenes"},
    };
    const auto folder = std::filesystem::path(MGP_PLAY_OUTPUT_DIR);
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = folder / "run-config.json";
        std::ofstream(config) << LaunchText(c.game, c.assetsPath);
        const auto png = folder / "run-shot.png";
        // The failure is known at once; the launcher shows its warning until the run ends.
        const Finished run = RunMgpGames("run --data-file \"" + config.string() + "\" --screenshot \"" + png.string() +
                                         "\" --after 0.5");
        EXPECT_EQ(run.status, kNoUsableLaunch) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    }
}

}  // namespace
