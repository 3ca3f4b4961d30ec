/*
 * Checks bundle manifests and archive entry names purely in memory, with no bundle on disk.
 * Manifests are built, turned to JSON and parsed back, so writer and reader are tested against
 * each other; hand-written JSON then covers what the reader must refuse. Parsing gives a result
 * that tests false on failure and carries an error with a message, which is why each test asserts
 * the result before using it.
 */
#include "engine/bundle/BundleManifest.h"

#include <gtest/gtest.h>

#include "engine/bundle/BundleWriter.h"

namespace engine {
namespace {

TEST(BundleManifest, SceneAndAssetManifestsSurviveTheirOwnText) {
    const auto scenes = BundleManifest::Parse(BundleManifest::ForScenes({"scenes/A", "scenes/B"}).ToJson());
    ASSERT_TRUE(scenes) << scenes.error().Message();
    EXPECT_TRUE(scenes->IsSceneBundle());
    EXPECT_EQ(scenes->ScenePaths(), (std::vector<std::string>{"scenes/A", "scenes/B"}));

    // Both assets are called "Trail" and differ only in type, so a lookup has to match name and
    // type together: Texture finds "t/Trail.png", while Font finds nothing although the name
    // exists.
    const auto assets = BundleManifest::Parse(BundleManifest::ForAssets({{"Trail", AssetType::Material, "m/Trail.json"},
                                                                         {"Trail", AssetType::Texture, "t/Trail.png"}})
                                                  .ToJson());
    ASSERT_TRUE(assets) << assets.error().Message();
    EXPECT_FALSE(assets->IsSceneBundle());
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(assets->FindAsset("Trail", AssetType::Texture), nullptr);
    EXPECT_EQ(assets->FindAsset("Trail", AssetType::Texture)->entry, "t/Trail.png");
    EXPECT_EQ(assets->FindAsset("Trail", AssetType::Font), nullptr);
    EXPECT_EQ(assets->FindAsset("trail", AssetType::Material), nullptr);  // names are exact
}

TEST(BundleManifest, RefusesMalformedManifests) {
    // The last case repeats both name and type, which is refused even though the entries "x" and
    // "y" differ; a shared name alone is allowed.
    const char* cases[] = {
        "",
        "[]",
        R"({"kind":"scenes","scenes":["a"]})",             // no format
        R"({"format":2,"kind":"scenes","scenes":["a"]})",  // future format
        R"({"format":1,"kind":"levels","scenes":["a"]})",  // unknown kind
        R"({"format":1,"kind":"scenes","scenes":[]})",     // a scene bundle without scenes
        R"({"format":1,"kind":"scenes","scenes":[3]})",
        R"({"format":1,"kind":"assets"})",
        R"({"format":1,"kind":"assets","assets":[{"name":"a","type":"shader","entry":"a"}]})",
        R"({"format":1,"kind":"assets","assets":[{"name":"a","type":"font"}]})",
        R"({"format":1,"kind":"assets","assets":[{"name":"a","type":"font","entry":"x"},
                                                  {"name":"a","type":"font","entry":"y"}]})",
    };
    for (const char* text : cases) {
        const auto manifest = BundleManifest::Parse(text);
        ASSERT_FALSE(manifest) << text;
        EXPECT_FALSE(manifest.error().Message().empty()) << text;
    }
}

TEST(BundleManifest, SceneNameIsTheLastPathComponentWithoutExtension) {
    // The folder part goes first, then the extension: "Assets/Kalvex/Kalvex.scene" becomes
    // "Kalvex.scene", then "Kalvex". A path with neither comes back unchanged.
    EXPECT_EQ(SceneNameOfPath("scenes/LudoNumberMode"), "LudoNumberMode");
    EXPECT_EQ(SceneNameOfPath("Assets/Kalvex/Kalvex.scene"), "Kalvex");
    EXPECT_EQ(SceneNameOfPath("Kalvex"), "Kalvex");
}

TEST(BundleWriter, EntryNamesMustStayInsideTheArchive) {
    // Empty, "." and ".." components are refused wherever they occur, so "a/../b" fails even
    // though it would resolve to "b" inside the archive. "manifest.json" is refused as well,
    // despite being a plain relative name.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"pictures/splash.svg", true},
        {"a", true},
        {"", false},
        {"/etc/passwd", false},
        {"../up", false},
        {"a/../b", false},
        {"a//b", false},
        {"a/./b", false},
        {"dir/", false},
        {"a\\b", false},
        {"manifest.json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BundleWriter::IsSafeEntryName(c.name), c.safe) << c.name;
}

}  // namespace
}  // namespace engine
