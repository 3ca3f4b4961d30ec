/*
 * Maps asset types to their manifest spelling and back through one table, so that both directions
 * agree; the search is linear and case-sensitive.
 */
#include "engine/bundle/AssetType.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 5> kTypeNames = {{
    {AssetType::Font, "font"},
    {AssetType::Material, "material"},
    {AssetType::Texture, "texture"},
    {AssetType::Clip, "clip"},
    {AssetType::Text, "text"},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type)
            return name;
    }
    // Reached for a value that is not in the table; AssetTypeFromName does not accept this word
    // back.
    return "unknown";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kTypeNames) {
        if (n == name)
            return t;
    }
    return std::nullopt;
}

}  // namespace engine
