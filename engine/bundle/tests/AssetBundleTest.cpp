#include "engine/bundle/AssetBundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/bundle/BundleWriter.h"

namespace engine {
namespace {

class AssetBundleTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& file, BundleWriter& writer) {
        std::string error;
        EXPECT_TRUE(writer.Save(temp_ / file, error)) << error;
        return temp_ / file;
    }

    // A zip archive with exactly these entries, bypassing the writer's checks.
    std::filesystem::path WriteRawZip(const std::string& file,
                                      const std::vector<std::pair<std::string, std::string>>& entries) {
        const auto path = temp_ / file;
        int code = 0;
        zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const auto& [name, data] : entries) {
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
    std::string error;
    ASSERT_TRUE(writer.AddEntry("scenes/LudoNumberMode/settings.json", R"({"variant":"NUMBER"})", error));
    const std::string picture(5000, '\x7f');  // binary data survives unchanged
    ASSERT_TRUE(writer.AddEntry("pictures/board.png", picture, error));

    const auto bundle = AssetBundle::LoadFromFile(Write("ludo", writer), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->IsSceneBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"scenes/LudoNumberMode", "scenes/LudoDiceMode"}));
    EXPECT_TRUE(bundle->HoldsScene("LudoDiceMode"));
    EXPECT_FALSE(bundle->HoldsScene("LudoClassicMode"));
    EXPECT_EQ(bundle->ReadEntry("scenes/LudoNumberMode/settings.json"), R"({"variant":"NUMBER"})");
    EXPECT_EQ(bundle->ReadEntry("pictures/board.png"), picture);
    EXPECT_FALSE(bundle->ReadEntry("pictures/none.png"));
}

TEST_F(AssetBundleTest, AssetBundleFindsAssetsByNameAndType) {
    BundleWriter writer(BundleManifest::ForAssets(
        {{"Blade", AssetType::Material, "materials/Blade.json"}, {"Title", AssetType::Text, "texts/title.txt"}}));
    std::string error;
    ASSERT_TRUE(writer.AddEntry("materials/Blade.json", "{}", error));
    ASSERT_TRUE(writer.AddEntry("texts/title.txt", "Kalvex", error));
    const auto bundle = AssetBundle::LoadFromFile(Write("res", writer), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_FALSE(bundle->IsSceneBundle());
    EXPECT_TRUE(bundle->GetAllScenePaths().empty());
    EXPECT_EQ(bundle->LoadAssetData("Title", AssetType::Text), "Kalvex");
    EXPECT_FALSE(bundle->LoadAssetData("Title", AssetType::Font));
    EXPECT_FALSE(bundle->LoadAssetData("Missing", AssetType::Text));
}

TEST_F(AssetBundleTest, WriterRefusesAnAssetWithoutItsEntry) {
    BundleWriter writer(BundleManifest::ForAssets({{"Blade", AssetType::Material, "materials/Blade.json"}}));
    std::string error;
    EXPECT_FALSE(writer.Save(temp_ / "res", error));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "res"));
    EXPECT_NE(error.find("Blade"), std::string::npos);
}

TEST_F(AssetBundleTest, SavingReplacesAnOldBundleWholeAndLeavesNoTemporaryFile) {
    std::string error;
    BundleWriter first(BundleManifest::ForScenes({"scenes/Old"}));
    Write("b", first);
    BundleWriter second(BundleManifest::ForScenes({"scenes/New"}));
    Write("b", second);
    const auto bundle = AssetBundle::LoadFromFile(temp_ / "b", error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->HoldsScene("New"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()), {}), 1);
}

TEST_F(AssetBundleTest, UnusableFilesAreRefusedWithAReason) {
    const std::string goodManifest = BundleManifest::ForScenes({"scenes/A"}).ToJson();
    { std::ofstream(temp_ / "text") << "not a zip archive"; }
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
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromFile(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST_F(AssetBundleTest, TruncatedArchiveIsRefused) {
    BundleWriter writer(BundleManifest::ForScenes({"scenes/A"}));
    std::string error;
    ASSERT_TRUE(writer.AddEntry("data.bin", std::string(20000, 'z'), error));
    const auto path = Write("cut", writer);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_EQ(AssetBundle::LoadFromFile(path, error), nullptr);
}

}  // namespace
}  // namespace engine
