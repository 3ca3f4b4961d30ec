// The example launch configurations must keep matching the bundles the build
// packs: each one parses, names a scene bundle in the streaming-assets folder
// that holds its scene, and has a resource bundle for that scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MGPAllResourceContainer.h"
#include "Scripts/SerializeClass/SDKConfigText.h"
#include "engine/bundle/AssetBundle.h"

namespace MGPSDK {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Examples, EveryExampleLaunchesABuiltSceneBundleInEachLanguage) {
    const std::filesystem::path streaming = MGP_STREAMING_ASSETS_DIR;
    std::set<std::pair<std::string, std::string>> scenesAndLanguages;
    for (const auto& entry : std::filesystem::directory_iterator(MGP_EXAMPLES_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto config = ParseSDKConfig(ReadFile(entry.path()));
        ASSERT_TRUE(config) << config.error().Message();
        const auto& game = config->data.gameData;
        const auto bundle = engine::AssetBundle::LoadFromFile(streaming / game.assetsPath);
        ASSERT_TRUE(bundle) << bundle.error().Message();
        EXPECT_TRUE((*bundle)->HoldsScene(game.game));
        const auto resources = MGPAllResourceContainer::ResourceBundleTable().find(game.game);
        ASSERT_NE(resources, MGPAllResourceContainer::ResourceBundleTable().end());
        const auto resourceBundle = engine::AssetBundle::LoadFromFile(streaming.string() + resources->second);
        EXPECT_TRUE(resourceBundle) << resourceBundle.error().Message();
        scenesAndLanguages.emplace(game.game, game.language);
    }
    for (const auto& [scene, bundle] : MGPAllResourceContainer::ResourceBundleTable()) {
        EXPECT_TRUE(scenesAndLanguages.contains({scene, "en"})) << scene;
        EXPECT_TRUE(scenesAndLanguages.contains({scene, "fr"})) << scene;
    }
}

}  // namespace
}  // namespace MGPSDK
