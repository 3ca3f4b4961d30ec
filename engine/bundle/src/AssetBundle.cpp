/*
 * Opens a zip archive as a bundle and hands out its entries by name. LoadFromFile does the
 * checking: it opens the archive, reads and parses the manifest, and confirms that the entries
 * named by assets exist before an object is built. Later reads share that one open archive handle
 * and inflate the entry again at each request, since nothing is cached. ReadWholeEntry serves both
 * the manifest and the later reads, so its size limit covers both. Loading reports a reason for a
 * failure; afterwards a failed read is just an empty optional.
 */
#include "engine/bundle/AssetBundle.h"

#include <zip.h>

#include <system_error>
#include <utility>

namespace engine {

namespace {

// The text from zip_error_strerror belongs to the error object, so it is copied into a string
// before zip_error_fini releases it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Reads one entry whole, or says why it cannot.
base::Result<std::string> ReadWholeEntry(zip* archive, std::string_view entry) {
    const std::string name(entry);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0) {
        return base::Error("no entry \"" + name + "\"");
    }
    // Checked before the buffer is allocated, because the size is what the archive claims. The
    // limit is 64 * 1024 * 1024 = 67108864 bytes: an entry of exactly that size still passes, one
    // byte more is refused.
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > AssetBundle::kMaxEntryBytes) {
        return base::Error("entry \"" + name + "\" is too large or has no size");
    }
    zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
    if (file == nullptr) {
        return base::Error("cannot open entry \"" + name + "\": " + zip_strerror(archive));
    }
    std::string data(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    // A short or failed read means a truncated or corrupt archive (the CRC is
    // checked by libzip at the end of the entry).
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        return base::Error("entry \"" + name + "\" is damaged");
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

base::Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return base::Error("no bundle file at " + path.string());
    int code = 0;
    // From here on the unique_ptr owns the handle, so the early returns below close the archive as
    // well.
    std::unique_ptr<zip, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive)
        return base::Error(path.string() + " is not a readable bundle: " + ZipErrorText(code));
    const auto text = ReadWholeEntry(archive.get(), BundleManifest::kEntryName);
    if (!text)
        return text.error().Within(path.string());
    auto manifest = BundleManifest::Parse(*text);
    if (!manifest)
        return manifest.error().Within(path.string() + ": bad manifest");
    // This checks that the entries are present, not what they contain, so LoadAssetData can still
    // return nothing for a damaged or oversized one.
    for (const auto& asset : manifest->Assets()) {
        if (zip_name_locate(archive.get(), asset.entry.c_str(), 0) < 0)
            return base::Error(path.string() + ": asset \"" + asset.name + "\" names a missing entry \"" + asset.entry +
                               "\"");
    }
    // make_shared cannot reach the private constructor, hence the plain new.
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
    auto data = ReadWholeEntry(archive_.get(), entry);
    if (!data)
        return std::nullopt;
    return *std::move(data);
}

std::optional<std::string> AssetBundle::LoadAssetData(std::string_view name, AssetType type) const {
    const AssetEntry* asset = manifest_.FindAsset(name, type);
    if (asset == nullptr)
        return std::nullopt;
    return ReadEntry(asset->entry);
}

}  // namespace engine
