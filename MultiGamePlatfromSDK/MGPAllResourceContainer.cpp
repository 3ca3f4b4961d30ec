/*
 * Loads one resource bundle at a time, chosen by scene name, and turns its named assets into
 * shared objects on first request. Each getter looks in its cache, then reads the bundle, and
 * stores only what it could build, so a missing name is searched for and logged again on every
 * call. Loading another bundle empties the caches. The first container to wake becomes the shared
 * instance and outlives scene changes.
 */
#include "MGPAllResourceContainer.h"

#include "Scripts/GameScenes.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/bundle/MaterialFile.h"

namespace MGPSDK {

namespace {

constexpr std::string_view kLogName = "MGPAllResourceContainer";
// A font without a material of its own is drawn with this shader.
constexpr const char* kDefaultFontShader = "TextMesh/Distance Field";

}  // namespace

// Built once, on the first call; if a scene name occurred twice, `emplace` would keep the first
// entry. The leading "/" suits plain text joining only: with the path operator `/`, a POSIX system
// would take the name as absolute and drop the folder.
const std::map<std::string, std::string, std::less<>>& MGPAllResourceContainer::ResourceBundleTable() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> byScene;
        for (const GameScene& scene : kGameScenes)
            byScene.emplace(std::string(scene.name), "/" + std::string(scene.resourceBundle));
        return byScene;
    }();
    return table;
}

MGPAllResourceContainer::MGPAllResourceContainer(std::filesystem::path streamingAssetsFolder)
    : streamingAssetsFolder_(std::move(streamingAssetsFolder)) {}

void MGPAllResourceContainer::OnWake() {
    // A later container neither replaces the first nor survives scene loads.
    if (instance != nullptr)
        return;
    instance = this;
    Object().SurviveSceneLoads();
}

void MGPAllResourceContainer::OnDestroyed() {
    // A duplicate being destroyed must not clear the pointer to the container still in use.
    if (instance == this)
        instance = nullptr;
}

void MGPAllResourceContainer::LoaddResourceAssetBundle(std::string_view sceneName) {
    const auto& table = ResourceBundleTable();
    const auto it = table.find(sceneName);
    // An unknown scene leaves the bundle loaded earlier, and its caches, in place.
    if (it == table.end()) {
        engine::Log::Warning(kLogName, "This Scene Not Found " + std::string(sceneName));
        return;
    }
    // The table's file names begin with "/": they are appended to the folder's text.
    LoadBundle(streamingAssetsFolder_.string() + it->second);
}

void MGPAllResourceContainer::LoadBundle(const std::filesystem::path& path) {
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    // Checked before anything is replaced, so a failed load keeps the old bundle usable.
    if (!bundle) {
        engine::Log::Error(kLogName, "Resource bundle not loaded: " + bundle.error().Message());
        return;
    }
    resourceAssetBundle = *std::move(bundle);
    // The caches are keyed by name alone, so an old entry would hide an asset of the same name in
    // the new bundle. Objects already handed out live on with their holders.
    materials_.clear();
    fonts_.clear();
    textures_.clear();
    engine::Log::Info(kLogName, "Resource bundle loaded " + path.string());
}

void MGPAllResourceContainer::LogNotFound(std::string_view name) const {
    engine::Log::Warning(kLogName, std::string(name) + " Not Found");
}

std::shared_ptr<engine::Material> MGPAllResourceContainer::LoadMaterial(std::string_view name) {
    if (!resourceAssetBundle)
        return nullptr;
    if (const auto it = materials_.find(name); it != materials_.end())
        return it->second;
    const auto data = resourceAssetBundle->LoadAssetData(name, engine::AssetType::Material);
    if (!data) {
        LogNotFound(name);
        return nullptr;
    }
    auto material = engine::MaterialFile::Parse(*data);
    if (!material) {
        engine::Log::Error(kLogName, "Material " + std::string(name) + " is unreadable: " + material.error().Message());
        return nullptr;
    }
    auto shared = std::make_shared<engine::Material>(std::move(*material));
    materials_.emplace(std::string(name), shared);
    return shared;
}

// Shares one cache with GetParticleMatirial: the same name yields the same object through both, so
// a change made through one shows in the other.
std::shared_ptr<engine::Material> MGPAllResourceContainer::GetSpriteMatirial(std::string_view matName) {
    return LoadMaterial(matName);
}

std::shared_ptr<engine::Material> MGPAllResourceContainer::GetParticleMatirial(std::string_view matName) {
    return LoadMaterial(matName);
}

std::shared_ptr<engine::FontAsset> MGPAllResourceContainer::GetFontAssets(std::string_view fontName) {
    if (!resourceAssetBundle)
        return nullptr;
    if (const auto it = fonts_.find(fontName); it != fonts_.end())
        return it->second;
    auto data = resourceAssetBundle->LoadAssetData(fontName, engine::AssetType::Font);
    if (!data) {
        LogNotFound(fontName);
        return nullptr;
    }
    auto font = std::make_shared<engine::FontAsset>();
    font->name = std::string(fontName);
    font->fileData = std::move(*data);
    // The manifest is asked first because a font may have no material, and LoadMaterial would log
    // that as not found.
    if (resourceAssetBundle->Manifest().FindAsset(fontName, engine::AssetType::Material) != nullptr) {
        font->material = LoadMaterial(fontName);
    }
    // Covers both a font without a material and one whose material could not be read. A font
    // "Title" then gets "Title Material", which belongs to this font alone and is not entered in
    // the material cache.
    if (!font->material) {
        font->material = std::make_shared<engine::Material>();
        font->material->name = font->name + " Material";
        font->material->shader = std::make_shared<const engine::Shader>(kDefaultFontShader);
    }
    fonts_.emplace(font->name, font);
    return font;
}

std::shared_ptr<engine::TextureAsset> MGPAllResourceContainer::GetTexture2D(std::string_view matName) {
    if (!resourceAssetBundle)
        return nullptr;
    if (const auto it = textures_.find(matName); it != textures_.end())
        return it->second;
    auto data = resourceAssetBundle->LoadAssetData(matName, engine::AssetType::Texture);
    if (!data) {
        LogNotFound(matName);
        return nullptr;
    }
    // The bytes are moved out of `data`, so from here on the texture object is their holder.
    auto texture = std::make_shared<engine::TextureAsset>(engine::TextureAsset{std::string(matName), std::move(*data)});
    textures_.emplace(texture->name, texture);
    return texture;
}

}  // namespace MGPSDK
