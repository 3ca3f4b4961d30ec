#pragma once
// The table of contents of an asset bundle, stored as "manifest.json" at the
// root of the archive. A bundle holds either scenes or named assets, never both:
//
//   {"format":1,"kind":"scenes","scenes":["scenes/LudoNumberMode"]}
//   {"format":1,"kind":"assets","assets":[{"name":"Trail","type":"material",
//                                          "entry":"materials/Trail.json"}]}
//
// Everything else in the archive is data the scenes or assets read by entry
// name (settings, localization tables, pictures).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/bundle/AssetType.h"

namespace engine {

struct AssetEntry {
    std::string name;  // the name the game asks for
    AssetType type = AssetType::Text;
    std::string entry;  // the archive entry that holds its data
};

class BundleManifest {
public:
    static constexpr int kFormat = 1;
    static constexpr std::string_view kEntryName = "manifest.json";

    static BundleManifest ForScenes(std::vector<std::string> scenePaths);
    static BundleManifest ForAssets(std::vector<AssetEntry> assets);

    // Reads a manifest text, or says why it is not one.
    static base::Result<BundleManifest> Parse(std::string_view text);
    std::string ToJson() const;

    bool IsSceneBundle() const { return isSceneBundle_; }
    const std::vector<std::string>& ScenePaths() const { return scenePaths_; }
    const std::vector<AssetEntry>& Assets() const { return assets_; }

    // The asset of this name and type, or nothing.
    const AssetEntry* FindAsset(std::string_view name, AssetType type) const;

private:
    bool isSceneBundle_ = false;
    std::vector<std::string> scenePaths_;
    std::vector<AssetEntry> assets_;
};

// The scene name a scene path stands for: its last path component without an
// extension ("scenes/LudoNumberMode" -> "LudoNumberMode").
std::string SceneNameOfPath(std::string_view scenePath);

}  // namespace engine
