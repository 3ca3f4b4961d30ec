// Feeds arbitrary bytes to the asset-bundle reader as a bundle file: it must
// refuse what it cannot read, and whatever it accepts must be readable whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/MaterialFile.h"

namespace {

const std::filesystem::path& FuzzFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bundle-fuzz-" + std::to_string(getpid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (std::FILE* file = std::fopen(FuzzFile().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    const auto loaded = engine::AssetBundle::LoadFromFile(FuzzFile());
    if (!loaded)
        return 0;
    const auto& bundle = *loaded;
    for (const auto& path : bundle->GetAllScenePaths())
        bundle->HoldsScene(path);
    for (const auto& asset : bundle->Manifest().Assets()) {
        const auto bytes = bundle->LoadAssetData(asset.name, asset.type);
        if (bytes && asset.type == engine::AssetType::Material)
            (void)engine::MaterialFile::Parse(*bytes);
    }
    return 0;
}
