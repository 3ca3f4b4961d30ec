/*
 * Converts a material between its JSON text and a Material. Parse first gathers the texts through
 * ReadText, then checks that the required ones are not empty, and only then interprets the colour
 * and creates the shader object. That shader has just a name; ShaderRegistry::Rebind can swap it
 * for a registered one. ToJson writes the same keys back.
 */
#include "engine/bundle/MaterialFile.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/Colors.h"

namespace engine {

namespace {

using nlohmann::json;

// The text at `key` into `out` (left as it is when an optional key is absent).
base::Result<void> ReadText(const json& root, const char* key, bool required, std::string& out) {
    const auto it = root.find(key);
    if (it == root.end()) {
        if (required)
            return base::Error(std::string("a material needs \"") + key + "\"");
        return base::Ok();
    }
    // A key that is present must hold a text even when it is optional, so "texture":null is an
    // error and not the same as leaving it out.
    if (!it->is_string())
        return base::Error(std::string("material \"") + key + "\" must be a text");
    out = it->get<std::string>();
    return base::Ok();
}

std::string HexOf(const Color& color) {
    const auto bytes = render::ToRgba8(color);
    // Room for "#", eight hex digits and the closing zero: 1 + 8 + 1 = 10.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return text;
}

}  // namespace

base::Result<Material> MaterialFile::Parse(std::string_view text) {
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object())
        return base::Error("a material is a JSON object");
    Material material;
    std::string shaderName;
    std::string colorText;
    // The references let the loop write straight into the material or the two local texts, which
    // therefore have to be declared before this table.
    const struct {
        const char* key;
        bool required;
        std::string& out;
    } fields[] = {{"name", true, material.name},
                  {"shader", true, shaderName},
                  {"texture", false, material.textureName},
                  {"color", false, colorText}};
    for (const auto& field : fields) {
        if (auto read = ReadText(root, field.key, field.required, field.out); !read)
            return read.error();
    }
    if (material.name.empty() || shaderName.empty())
        return base::Error("a material's name and shader must not be empty");
    // An absent colour and an empty one are treated alike: the material keeps its default.
    if (!colorText.empty()) {
        const auto color = render::ParseColor(colorText);
        if (!color)
            return base::Error("material colour \"" + colorText + "\" is not a colour");
        material.color = *color;
    }
    material.shader = std::make_shared<const Shader>(shaderName);
    return material;
}

std::string MaterialFile::ToJson(const Material& material) {
    json root = {{"name", material.name}, {"color", HexOf(material.color)}};
    // An empty texture name is left out, which Parse reads back as no texture.
    if (!material.textureName.empty())
        root["texture"] = material.textureName;
    root["shader"] = material.shader ? material.shader->Name() : std::string();
    return root.dump();
}

}  // namespace engine
