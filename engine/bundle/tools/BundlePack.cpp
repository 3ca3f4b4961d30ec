// mgp-bundle-pack: packs content folders into one asset bundle.
//
//   mgp-bundle-pack OUT_FILE SOURCE_DIR [MORE_DIRS...]
//
// SOURCE_DIR holds "bundle.json", the bundle's manifest written by hand (see
// BundleManifest.h). Every other file under SOURCE_DIR and under the further
// folders joins the archive under its path relative to its folder; a later
// folder cannot silently replace an earlier file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/MaterialFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifestSource = "bundle.json";

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "mgp-bundle-pack: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mgp-bundle-pack OUT_FILE SOURCE_DIR [MORE_DIRS...]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path source = argv[2];

    std::string text;
    if (!ReadFile(source / kManifestSource, text)) {
        return Fail("cannot read " + (source / kManifestSource).string());
    }
    auto manifest = engine::BundleManifest::Parse(text);
    if (!manifest)
        return Fail(manifest.error().Within((source / kManifestSource).string()).Message());

    std::map<std::string, std::string> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path dir = argv[i];
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            return Fail(dir.string() + " is not a folder");
        for (const auto& file : fs::recursive_directory_iterator(dir)) {
            if (!file.is_regular_file())
                continue;
            const std::string entry = fs::relative(file.path(), dir).generic_string();
            if (i == 2 && entry == kManifestSource)
                continue;
            if (files.contains(entry))
                return Fail("two folders both hold " + entry);
            if (!ReadFile(file.path(), files[entry]))
                return Fail("cannot read " + file.path().string());
        }
    }
    // A broken material would otherwise surface only when a game asks for it.
    for (const auto& asset : manifest->Assets()) {
        const auto it = files.find(asset.entry);
        if (asset.type != engine::AssetType::Material || it == files.end())
            continue;
        if (const auto material = engine::MaterialFile::Parse(it->second); !material)
            return Fail(material.error().Within(asset.entry).Message());
    }
    engine::BundleWriter writer(std::move(*manifest));
    for (auto& [entry, data] : files) {
        if (const auto added = writer.AddEntry(entry, std::move(data)); !added)
            return Fail(added.error().Message());
    }
    if (const auto saved = writer.Save(out); !saved)
        return Fail(saved.error().Message());
    return 0;
}
