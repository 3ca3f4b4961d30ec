#pragma once
// Builds an asset bundle file: a manifest plus data entries, written as a zip
// archive. Used by the bundle packer at build time and by tests for fixtures.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/bundle/BundleManifest.h"

namespace engine {

class BundleWriter {
public:
    explicit BundleWriter(BundleManifest manifest);

    // Adds (or replaces) an entry. Entry names are relative archive paths with
    // "/" separators; names that climb out ("..") or are absolute are refused.
    base::Result<void> AddEntry(std::string_view entry, std::string data);

    // Writes the archive next to `path` and renames it into place, so that a
    // reader never sees a half-written bundle.
    base::Result<void> Save(const std::filesystem::path& path) const;

    static bool IsSafeEntryName(std::string_view entry);

private:
    BundleManifest manifest_;
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
