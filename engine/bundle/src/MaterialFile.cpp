#include "engine/bundle/MaterialFile.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/Colors.h"

namespace engine {

namespace {

using nlohmann::json;

bool ReadText(const json& root, const char* key, bool required, std::string& out, std::string& error) {
    const auto it = root.find(key);
    if (it == root.end()) {
        if (required)
            error = std::string("a material needs \"") + key + "\"";
        return !required;
    }
    if (!it->is_string()) {
        error = std::string("material \"") + key + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

std::string HexOf(const Color& color) {
    const auto bytes = render::ToRgba8(color);
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return text;
}

}  // namespace

std::optional<Material> MaterialFile::Parse(std::string_view text, std::string& error) {
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        error = "a material is a JSON object";
        return std::nullopt;
    }
    Material material;
    std::string shaderName;
    std::string colorText;
    if (!ReadText(root, "name", true, material.name, error) || !ReadText(root, "shader", true, shaderName, error) ||
        !ReadText(root, "texture", false, material.textureName, error) ||
        !ReadText(root, "color", false, colorText, error)) {
        return std::nullopt;
    }
    if (material.name.empty() || shaderName.empty()) {
        error = "a material's name and shader must not be empty";
        return std::nullopt;
    }
    if (!colorText.empty()) {
        const auto color = render::ParseColor(colorText);
        if (!color) {
            error = "material colour \"" + colorText + "\" is not a colour";
            return std::nullopt;
        }
        material.color = *color;
    }
    material.shader = std::make_shared<const Shader>(shaderName);
    return material;
}

std::string MaterialFile::ToJson(const Material& material) {
    json root = {{"name", material.name}, {"color", HexOf(material.color)}};
    if (!material.textureName.empty())
        root["texture"] = material.textureName;
    root["shader"] = material.shader ? material.shader->Name() : std::string();
    return root.dump();
}

}  // namespace engine
