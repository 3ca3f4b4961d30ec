#pragma once
// The kinds of named asset a resource bundle can hold.

#include <optional>
#include <string_view>

namespace engine {

enum class AssetType {
    Font,      // a TrueType file, drawn by the text widgets
    Material,  // a material record (see Material.h)
    Texture,   // a picture file (PNG or SVG)
    Clip,      // a sound file
    Text,      // a plain text asset (for example a localization table)
};

// The manifest spells the types in lower case: "font", "material", ...
std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);

}  // namespace engine
