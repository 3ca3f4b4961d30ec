/*
 * Converts a bundle's table of contents between JSON text and memory, and looks assets up in it.
 * Parse checks the format number and the kind first, then lets ReadScenes or ReadAssets fill the
 * one list that belongs to that kind; the other list stays empty. The first problem found ends the
 * reading with an error, so a caller does not get a partly filled manifest. ForScenes and
 * ForAssets build a manifest directly and skip these checks. ToJson writes the same layout that
 * Parse reads.
 */
#include "engine/bundle/BundleManifest.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

base::Result<void> ReadScenes(const json& root, std::vector<std::string>& out) {
    const auto it = root.find("scenes");
    if (it == root.end() || !it->is_array() || it->empty()) {
        return base::Error("a scene bundle needs a non-empty \"scenes\" array");
    }
    for (const auto& path : *it) {
        if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
            return base::Error("every scene path must be a non-empty text");
        }
        out.push_back(path.get<std::string>());
    }
    return base::Ok();
}

base::Result<void> ReadAssets(const json& root, std::vector<AssetEntry>& out) {
    const auto it = root.find("assets");
    // Unlike the scene list, an empty array is accepted here: a bundle without assets is valid.
    if (it == root.end() || !it->is_array()) {
        return base::Error("an asset bundle needs an \"assets\" array");
    }
    std::set<std::pair<AssetType, std::string>> seen;
    for (const auto& item : *it) {
        // The order within each pair matters: operator[] on a const JSON object must not be used
        // with a missing key, so contains comes first. The is_object test guards both.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("type") ||
            !item["type"].is_string() || !item.contains("entry") || !item["entry"].is_string()) {
            return base::Error("every asset needs the texts \"name\", \"type\" and \"entry\"");
        }
        AssetEntry asset;
        asset.name = item["name"].get<std::string>();
        asset.entry = item["entry"].get<std::string>();
        const auto type = AssetTypeFromName(item["type"].get<std::string>());
        if (!type) {
            return base::Error("asset \"" + asset.name + "\" has an unknown type \"" + item["type"].get<std::string>() +
                               "\"");
        }
        asset.type = *type;
        if (asset.name.empty() || asset.entry.empty()) {
            return base::Error("an asset name or entry is empty");
        }
        // Two assets of one type and name would make the getters ambiguous.
        if (!seen.emplace(asset.type, asset.name).second) {
            return base::Error("asset \"" + asset.name + "\" is listed twice");
        }
        out.push_back(std::move(asset));
    }
    return base::Ok();
}

}  // namespace

BundleManifest BundleManifest::ForScenes(std::vector<std::string> scenePaths) {
    BundleManifest manifest;
    manifest.isSceneBundle_ = true;
    manifest.scenePaths_ = std::move(scenePaths);
    return manifest;
}

BundleManifest BundleManifest::ForAssets(std::vector<AssetEntry> assets) {
    BundleManifest manifest;
    manifest.assets_ = std::move(assets);
    return manifest;
}

base::Result<BundleManifest> BundleManifest::Parse(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value instead of a throw, so bad
    // input takes the ordinary error path below.
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        return base::Error("the manifest is not a JSON object");
    }
    const auto format = root.find("format");
    // The number must be written as an integer: 1 passes, while 1.0 and "1" are refused. The type
    // test also has to come before get<int>, which throws on a text.
    if (format == root.end() || !format->is_number_integer() || format->get<int>() != kFormat) {
        return base::Error("the manifest format is not " + std::to_string(kFormat));
    }
    const auto kind = root.find("kind");
    if (kind == root.end() || !kind->is_string()) {
        return base::Error("the manifest has no \"kind\"");
    }
    BundleManifest manifest;
    if (*kind == "scenes") {
        manifest.isSceneBundle_ = true;
        if (auto scenes = ReadScenes(root, manifest.scenePaths_); !scenes)
            return scenes.error();
    } else if (*kind == "assets") {
        if (auto assets = ReadAssets(root, manifest.assets_); !assets)
            return assets.error();
    } else {
        return base::Error("unknown bundle kind \"" + kind->get<std::string>() + "\"");
    }
    return manifest;
}

std::string BundleManifest::ToJson() const {
    json root = {{"format", kFormat}, {"kind", isSceneBundle_ ? "scenes" : "assets"}};
    if (isSceneBundle_) {
        root["scenes"] = scenePaths_;
    } else {
        json assets = json::array();
        for (const auto& asset : assets_) {
            // The type is written by name, not by its enum value, so reordering AssetType does not
            // change existing manifests.
            assets.push_back(
                {{"name", asset.name}, {"type", std::string(AssetTypeName(asset.type))}, {"entry", asset.entry}});
        }
        root["assets"] = std::move(assets);
    }
    return root.dump(2);
}

// The pointer refers into assets_, so it is good only as long as this manifest lives and its list
// is unchanged.
const AssetEntry* BundleManifest::FindAsset(std::string_view name, AssetType type) const {
    for (const auto& asset : assets_) {
        if (asset.type == type && asset.name == name)
            return &asset;
    }
    return nullptr;
}

// Only the last dot of the last component is cut: "scenes/Board.v2.json" gives "Board.v2". A dot
// in a folder name has no effect, since the folders are removed first.
std::string SceneNameOfPath(std::string_view scenePath) {
    const auto slash = scenePath.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // A leading dot is not taken for an extension, so ".hidden" stays whole instead of becoming an
    // empty name.
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace engine
