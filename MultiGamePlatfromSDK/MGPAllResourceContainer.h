#pragma once
// The resource container: loads the running game's resource bundle while the
// launcher prepares the game scene, survives every scene change, and hands out
// the bundle's fonts, materials and textures by name.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/FontAsset.h"
#include "engine/bundle/TextureAsset.h"
#include "engine/render/Material.h"

namespace MGPSDK {

class MGPAllResourceContainer : public engine::Component {
public:
    static inline MGPAllResourceContainer* instance = nullptr;

    // Scene name to resource bundle file (appended to the streaming-assets
    // folder). Matching is exact.
    static const std::map<std::string, std::string, std::less<>>& ResourceBundleTable();

    explicit MGPAllResourceContainer(std::filesystem::path streamingAssetsFolder);

    std::shared_ptr<engine::AssetBundle> resourceAssetBundle;

    void LoaddResourceAssetBundle(std::string_view sceneName);
    void LoadBundle(const std::filesystem::path& path);

    // Each returns nothing when no bundle is loaded or it has no such asset.
    // Repeated calls return the same object, as a bundle's asset is one thing.
    std::shared_ptr<engine::FontAsset> GetFontAssets(std::string_view fontName);
    std::shared_ptr<engine::Material> GetSpriteMatirial(std::string_view matName);
    std::shared_ptr<engine::Material> GetParticleMatirial(std::string_view matName);
    std::shared_ptr<engine::TextureAsset> GetTexture2D(std::string_view matName);

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<engine::Material> LoadMaterial(std::string_view name);
    void LogNotFound(std::string_view name) const;

    std::filesystem::path streamingAssetsFolder_;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<engine::FontAsset>, std::less<>> fonts_;
    std::map<std::string, std::shared_ptr<engine::TextureAsset>, std::less<>> textures_;
};

}  // namespace MGPSDK
