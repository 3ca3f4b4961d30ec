/*
 * Collects data entries in memory and writes them with the manifest into a zip archive. AddEntry
 * filters the names, and Save then checks that the manifest's assets have their data before it
 * touches the disk. The archive is built under a temporary name and renamed at the end, so a
 * failure before that leaves an existing bundle as it was. Save is const and can be called again.
 */
#include "engine/bundle/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {

BundleWriter::BundleWriter(BundleManifest manifest) : manifest_(std::move(manifest)) {}

bool BundleWriter::IsSafeEntryName(std::string_view entry) {
    if (entry.empty() || entry.front() == '/' || entry.back() == '/')
        return false;
    if (entry.find('\\') != std::string_view::npos)
        return false;
    if (entry.find('\0') != std::string_view::npos)
        return false;
    // Walks the parts between slashes. For "a/../b" the parts are "a" and then "..", which is
    // refused; "a//b" fails on its empty middle part. After the last part, end is entry.size(), so
    // start becomes size + 1 and the loop stops.
    std::size_t start = 0;
    while (start <= entry.size()) {
        const auto end = std::min(entry.find('/', start), entry.size());
        const auto part = entry.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    // The manifest's own name is reserved: Save writes that entry itself, and an entry added under
    // it would overwrite the manifest.
    return entry != BundleManifest::kEntryName;
}

base::Result<void> BundleWriter::AddEntry(std::string_view entry, std::string data) {
    if (!IsSafeEntryName(entry))
        return base::Error("unusable entry name \"" + std::string(entry) + "\"");
    entries_.insert_or_assign(std::string(entry), std::move(data));
    return base::Ok();
}

namespace {

base::Result<void> AddBuffer(zip* archive, const std::string& name, const std::string& data) {
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
    // to free.
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source != nullptr)
            zip_source_free(source);
        return base::Error("cannot add \"" + name + "\": " + zip_strerror(archive));
    }
    return base::Ok();
}

}  // namespace

base::Result<void> BundleWriter::Save(const std::filesystem::path& path) const {
    for (const auto& asset : manifest_.Assets()) {
        if (!entries_.contains(asset.entry))
            return base::Error("asset \"" + asset.name + "\" names a missing entry \"" + asset.entry + "\"");
    }
    std::error_code ec;
    // An error here is not looked at: if the folder is still missing, creating or writing the
    // archive fails and reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the same folder as the target ("res" becomes "res.partial"), so
    // the rename stays within one file system.
    const auto temp = std::filesystem::path(path.string() + ".partial");
    std::filesystem::remove(temp, ec);

    int code = 0;
    zip* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
        return base::Error("cannot create " + temp.string());
    // zip_source_buffer does not copy: the manifest text must outlive zip_close.
    const std::string manifestText = manifest_.ToJson();
    auto added = AddBuffer(archive, std::string(BundleManifest::kEntryName), manifestText);
    for (const auto& [name, data] : entries_) {
        if (!added)
            break;
        added = AddBuffer(archive, name, data);
    }
    if (!added) {
        zip_discard(archive);
        return added;
    }
    // The data is written to disk here, not when the entries are added. A failed zip_close leaves
    // the archive open, so it must be discarded, but only after its error text has been copied.
    if (zip_close(archive) != 0) {
        base::Error failed("cannot write " + temp.string() + ": " + zip_strerror(archive));
        zip_discard(archive);
        std::filesystem::remove(temp, ec);
        return failed;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the cleanup, because remove overwrites ec.
        base::Error failed("cannot move the bundle into place: " + ec.message());
        std::filesystem::remove(temp, ec);
        return failed;
    }
    return base::Ok();
}

}  // namespace engine
