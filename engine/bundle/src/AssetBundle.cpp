#include "engine/bundle/AssetBundle.h"

#include <zip.h>

#include <system_error>
#include <utility>

namespace engine {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Reads one entry whole; `error` says why when it cannot.
std::optional<std::string> ReadWholeEntry(zip* archive, std::string_view entry, std::string& error) {
    const std::string name(entry);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0) {
        error = "no entry \"" + name + "\"";
        return std::nullopt;
    }
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > AssetBundle::kMaxEntryBytes) {
        error = "entry \"" + name + "\" is too large or has no size";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
    if (file == nullptr) {
        error = "cannot open entry \"" + name + "\": " + zip_strerror(archive);
        return std::nullopt;
    }
    std::string data(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    // A short or failed read means a truncated or corrupt archive (the CRC is
    // checked by libzip at the end of the entry).
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        error = "entry \"" + name + "\" is damaged";
        return std::nullopt;
    }
    return data;
}

}  // namespace

void AssetBundle::ArchiveCloser::operator()(zip* archive) const {
    zip_discard(archive);  // read-only: nothing to write back
}

AssetBundle::AssetBundle(std::filesystem::path path, std::unique_ptr<zip, ArchiveCloser> archive,
                         BundleManifest manifest)
    : path_(std::move(path)), archive_(std::move(archive)), manifest_(std::move(manifest)) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no bundle file at " + path.string();
        return nullptr;
    }
    int code = 0;
    std::unique_ptr<zip, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        error = path.string() + " is not a readable bundle: " + ZipErrorText(code);
        return nullptr;
    }
    const auto text = ReadWholeEntry(archive.get(), BundleManifest::kEntryName, error);
    if (!text) {
        error = path.string() + ": " + error;
        return nullptr;
    }
    auto manifest = BundleManifest::Parse(*text, error);
    if (!manifest) {
        error = path.string() + ": bad manifest: " + error;
        return nullptr;
    }
    for (const auto& asset : manifest->Assets()) {
        if (zip_name_locate(archive.get(), asset.entry.c_str(), 0) < 0) {
            error = path.string() + ": asset \"" + asset.name + "\" names a missing entry \"" + asset.entry + "\"";
            return nullptr;
        }
    }
    return std::shared_ptr<AssetBundle>(new AssetBundle(path, std::move(archive), std::move(*manifest)));
}

bool AssetBundle::HoldsScene(std::string_view sceneName) const {
    for (const auto& path : manifest_.ScenePaths()) {
        if (SceneNameOfPath(path) == sceneName)
            return true;
    }
    return false;
}

bool AssetBundle::HasEntry(std::string_view entry) const {
    return zip_name_locate(archive_.get(), std::string(entry).c_str(), 0) >= 0;
}

std::optional<std::string> AssetBundle::ReadEntry(std::string_view entry) const {
    std::string ignored;
    return ReadWholeEntry(archive_.get(), entry, ignored);
}

std::optional<std::string> AssetBundle::LoadAssetData(std::string_view name, AssetType type) const {
    const AssetEntry* asset = manifest_.FindAsset(name, type);
    if (asset == nullptr)
        return std::nullopt;
    return ReadEntry(asset->entry);
}

}  // namespace engine
