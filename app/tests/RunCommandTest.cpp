// `mgp-games run` as a host would start it: what the launcher shows and how the
// process exits when the scene bundle cannot serve the configured game.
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
    const char* after;       // real seconds before the screenshot ends the run
    int status;
    const char* logged;
};

TEST(RunCommand, ExitsThreeWhenTheSceneBundleCannotServeTheGame) {
    const LaunchCase cases[] = {
        // The game scene is asked for 3.5 s of game time in; the screenshot counts real seconds, and a
        // slow (sanitized, loaded) machine runs fewer frames of game time in them, hence the margin.
        {"served", "LudoDiceMode", "ludodicemode", "8", 0, "Loading scene LudoDiceMode"},
        // A failure is known at once.
        {"bundle missing", "LudoDiceMode", "no-such-bundle", "0.5", kNoUsableLaunch, "Asset File Not Found"},
        {"bundle of another scene", "LudoNumberMode", "ludodicemode", "0.5", kNoUsableLaunch,
         "The scene bundle holds no scene LudoNumberMode"},
        {"resource bundle", "LudoDiceMode", "ludodiceresources", "0.5", kNoUsableLaunch, "holds no scenes"},
    };
    const auto folder = std::filesystem::path(MGP_PLAY_OUTPUT_DIR);
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = folder / "run-config.json";
        std::ofstream(config) << LaunchText(c.game, c.assetsPath);
        const auto png = folder / "run-shot.png";
        const Finished run = RunMgpGames("run --data-file \"" + config.string() + "\" --screenshot \"" + png.string() +
                                         "\" --after " + c.after);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    }
}

}  // namespace
