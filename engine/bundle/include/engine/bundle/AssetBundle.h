#pragma once
// An asset bundle: one zip archive with a manifest (BundleManifest.h) and the
// data of its scenes or named assets. A bundle is opened read-only and read on
// the main thread; entries are decompressed when asked for, not up front.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/BundleManifest.h"

struct zip;

namespace engine {

class AssetBundle {
public:
    // Entries larger than this are refused, so that a hostile archive cannot
    // make us inflate gigabytes into memory.
    static constexpr std::size_t kMaxEntryBytes = 64u << 20;

    // Opens the archive at `path` and checks its manifest; or says why it
    // cannot: the file is missing, not a zip archive, or has no valid manifest.
    static base::Result<std::shared_ptr<AssetBundle>> LoadFromFile(const std::filesystem::path& path);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const BundleManifest& Manifest() const { return manifest_; }
    bool IsSceneBundle() const { return manifest_.IsSceneBundle(); }
    const std::vector<std::string>& GetAllScenePaths() const { return manifest_.ScenePaths(); }
    // Whether one of the scene paths names this scene.
    bool HoldsScene(std::string_view sceneName) const;

    bool HasEntry(std::string_view entry) const;
    // The bytes of an archive entry, or nothing when it is absent or unreadable.
    std::optional<std::string> ReadEntry(std::string_view entry) const;
    // The data of the named asset of this type, or nothing.
    std::optional<std::string> LoadAssetData(std::string_view name, AssetType type) const;

private:
    struct ArchiveCloser {
        void operator()(zip* archive) const;
    };

    AssetBundle(std::filesystem::path path, std::unique_ptr<zip, ArchiveCloser> archive, BundleManifest manifest);

    std::filesystem::path path_;
    std::unique_ptr<zip, ArchiveCloser> archive_;
    BundleManifest manifest_;
};

}  // namespace engine
