/*
 * Checks bundles by a round trip through real files: BundleWriter saves them into a temporary
 * folder and AssetBundle loads them back. Archives that the writer would refuse to produce are
 * made with libzip directly, so that the loader's own checks are reached. The tests cover scene
 * and asset lookup, replacing a saved bundle, and the refusal of unusable or truncated files.
 */
#include "engine/bundle/AssetBundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/bundle/BundleWriter.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so each starts with its own temp_ and file
// names can repeat between tests.
class AssetBundleTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& file, BundleWriter& writer) {
        const auto saved = writer.Save(temp_ / file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a helper that returns a path.
        EXPECT_TRUE(saved) << saved.error().Message();
        return temp_ / file;
    }

    // A zip archive with exactly these entries, bypassing the writer's checks.
    std::filesystem::path WriteRawZip(const std::string& file,
                                      const std::vector<std::pair<std::string, std::string>>& entries) {
        const auto path = temp_ / file;
        int code = 0;
        zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const auto& [name, data] : entries) {
            // The source points at the caller's strings without copying them; they have to live
            // until zip_close, which does the writing.
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        }
        zip_close(archive);
        return path;
    }

    testing::TempFolder temp_;
};

TEST_F(AssetBundleTest, SceneBundleListsItsScenesAndServesItsData) {
    BundleWriter writer(BundleManifest::ForScenes({"scenes/LudoNumberMode", "scenes/LudoDiceMode"}));
    ASSERT_TRUE(writer.AddEntry("scenes/LudoNumberMode/settings.json", R"({"variant":"NUMBER"})").has_value());
    const std::string picture(5000, '\x7f');  // binary data survives unchanged
    ASSERT_TRUE(writer.AddEntry("pictures/board.png", picture).has_value());

    const auto loaded = AssetBundle::LoadFromFile(Write("ludo", writer));
    ASSERT_TRUE(loaded) << loaded.error().Message();
    const auto& bundle = *loaded;
    EXPECT_TRUE(bundle->IsSceneBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"scenes/LudoNumberMode", "scenes/LudoDiceMode"}));
    EXPECT_TRUE(bundle->HoldsScene("LudoDiceMode"));
    // The scene is not in the manifest, so this shows that names are compared and not merely that
    // the bundle holds scenes.
    EXPECT_FALSE(bundle->HoldsScene("LudoClassicMode"));
    EXPECT_EQ(bundle->ReadEntry("scenes/LudoNumberMode/settings.json"), R"({"variant":"NUMBER"})");
    EXPECT_EQ(bundle->ReadEntry("pictures/board.png"), picture);
    EXPECT_FALSE(bundle->ReadEntry("pictures/none.png"));
}

TEST_F(AssetBundleTest, AssetBundleFindsAssetsByNameAndType) {
    BundleWriter writer(BundleManifest::ForAssets(
        {{"Blade", AssetType::Material, "materials/Blade.json"}, {"Title", AssetType::Text, "texts/title.txt"}}));
    // "{}" would not parse as a material, but loading a bundle checks only that the entry exists,
    // so it serves here.
    ASSERT_TRUE(writer.AddEntry("materials/Blade.json", "{}").has_value());
    ASSERT_TRUE(writer.AddEntry("texts/title.txt", "Kalvex").has_value());
    const auto loaded = AssetBundle::LoadFromFile(Write("res", writer));
    ASSERT_TRUE(loaded) << loaded.error().Message();
    const auto& bundle = *loaded;
    EXPECT_FALSE(bundle->IsSceneBundle());
    EXPECT_TRUE(bundle->GetAllScenePaths().empty());
    EXPECT_EQ(bundle->LoadAssetData("Title", AssetType::Text), "Kalvex");
    // The name exists but as a Text asset: a match needs both name and type, and asking for a Font
    // finds nothing.
    EXPECT_FALSE(bundle->LoadAssetData("Title", AssetType::Font));
    EXPECT_FALSE(bundle->LoadAssetData("Missing", AssetType::Text));
}

// The entry named by the manifest is never added, so Save stops at its first check, before a file
// or folder is created. The message must name the asset, so that whoever packs the bundle can find
// it.
TEST_F(AssetBundleTest, WriterRefusesAnAssetWithoutItsEntry) {
    BundleWriter writer(BundleManifest::ForAssets({{"Blade", AssetType::Material, "materials/Blade.json"}}));
    const auto saved = writer.Save(temp_ / "res");
    ASSERT_FALSE(saved);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "res"));
    EXPECT_NE(saved.error().Message().find("Blade"), std::string::npos);
}

TEST_F(AssetBundleTest, SavingReplacesAnOldBundleWholeAndLeavesNoTemporaryFile) {
    BundleWriter first(BundleManifest::ForScenes({"scenes/Old"}));
    Write("b", first);
    BundleWriter second(BundleManifest::ForScenes({"scenes/New"}));
    Write("b", second);
    const auto loaded = AssetBundle::LoadFromFile(temp_ / "b");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    const auto& bundle = *loaded;
    EXPECT_TRUE(bundle->HoldsScene("New"));
    // Exactly one file may remain after two saves: "b" itself. A left-over "b.partial" would make
    // the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()), {}), 1);
}

TEST_F(AssetBundleTest, UnusableFilesAreRefusedWithAReason) {
    const std::string goodManifest = BundleManifest::ForScenes({"scenes/A"}).ToJson();
    { std::ofstream(temp_ / "text") << "not a zip archive"; }
    // Each path fails at a later step of LoadFromFile than the group before it: the first two are
    // not regular files, "text" is not an archive, "no-manifest" lacks the entry, "bad-manifest"
    // has the right format but no kind, and "dangling-asset" parses well but names an entry that
    // the archive does not hold.
    const std::filesystem::path paths[] = {
        temp_ / "missing",
        temp_.Path(),  // a folder, not a file
        temp_ / "text",
        WriteRawZip("no-manifest", {{"a.txt", "x"}}),
        WriteRawZip("bad-manifest", {{"manifest.json", "{\"format\":1}"}}),
        WriteRawZip("dangling-asset",
                    {{"manifest.json",
                      R"({"format":1,"kind":"assets","assets":[{"name":"a","type":"font","entry":"f.ttf"}]})"}}),
    };
    for (const auto& path : paths) {
        const auto bundle = AssetBundle::LoadFromFile(path);
        // The path is printed on failure, since the loop would otherwise not show which case was
        // accepted.
        ASSERT_FALSE(bundle) << path;
        EXPECT_FALSE(bundle.error().Message().empty()) << path;
    }
}

TEST_F(AssetBundleTest, TruncatedArchiveIsRefused) {
    BundleWriter writer(BundleManifest::ForScenes({"scenes/A"}));
    ASSERT_TRUE(writer.AddEntry("data.bin", std::string(20000, 'z')).has_value());
    const auto path = Write("cut", writer);
    // A zip archive keeps its central directory at the end, so cutting the file in half removes it
    // and the archive cannot be opened.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path).has_value());
}

}  // namespace
}  // namespace engine
