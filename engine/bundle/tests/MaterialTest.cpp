/*
 * Checks how a material travels from text to a usable shader. Parsing a material file yields a
 * shader that has only its name and is not registered; a registry's Rebind then swaps it for the
 * registered shader of the same name. The tests cover each half separately, along with the asset
 * name taken from an instance's name and the shaders that the program-wide registry must hold.
 */
#include <gtest/gtest.h>

#include "engine/bundle/MaterialFile.h"
#include "engine/bundle/ShaderRegistry.h"
#include "engine/render/Colors.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(Material, AssetNameIsThePartBeforeTheFirstBlank) {
    EXPECT_EQ(MaterialAssetName("BladeTrail (Instance)"), "BladeTrail");
    // The cut is at the first blank, not at " (Instance)", so "Juice Splash (Instance) 2" gives
    // "Juice" and an asset name containing a blank would be shortened.
    EXPECT_EQ(MaterialAssetName("Juice Splash (Instance) 2"), "Juice");
    EXPECT_EQ(MaterialAssetName("BladeTrail"), "BladeTrail");
    EXPECT_EQ(MaterialAssetName(""), "");
}

TEST(MaterialFile, ReadsWhatItWritesWithAStandInShader) {
    Material material{"Blade", render::FromBytes(255, 128, 0, 200), "trail", nullptr};
    material.shader = std::make_shared<const Shader>("Particles/Additive");
    const auto read = MaterialFile::Parse(MaterialFile::ToJson(material));
    ASSERT_TRUE(read) << read.error().Message();
    EXPECT_EQ(read->name, "Blade");
    EXPECT_EQ(read->textureName, "trail");
    // Compared as 8-bit channels, so small float differences after the trip through text do not
    // count.
    EXPECT_EQ(render::ToRgba8(read->color), render::ToRgba8(material.color));
    ASSERT_TRUE(read->shader);
    EXPECT_EQ(read->shader->Name(), "Particles/Additive");
    EXPECT_FALSE(read->shader->IsRegistered());
}

TEST(MaterialFile, RefusesIncompleteOrMistypedMaterials) {
    // Name and shader are required and the name may not be empty. A colour that cannot be read or
    // a texture that is not a string fails the whole material instead of falling back to a
    // default.
    const char* cases[] = {
        "not json",
        R"({"shader":"UI/Default"})",
        R"({"name":"A"})",
        R"({"name":"","shader":"UI/Default"})",
        R"({"name":"A","shader":7})",
        R"({"name":"A","shader":"UI/Default","color":"mauve-ish"})",
        R"({"name":"A","shader":"UI/Default","texture":false})",
    };
    for (const char* text : cases) {
        const auto read = MaterialFile::Parse(text);
        ASSERT_FALSE(read) << text;
        EXPECT_FALSE(read.error().Message().empty()) << text;
    }
}

TEST(ShaderRegistry, RebindsByNameAndKeepsAnUnknownShader) {
    ShaderRegistry registry;
    const auto additive = registry.Register("Particles/Additive", BlendMode::Additive);

    Material known{"Blade", Color{}, "", std::make_shared<const Shader>("Particles/Additive")};
    EXPECT_TRUE(registry.Rebind(known));
    // Compares the pointers, not the names: the material must now share the very object that
    // Register returned, and with it the Additive blend mode.
    EXPECT_EQ(known.shader, additive);
    EXPECT_EQ(known.shader->Blend(), BlendMode::Additive);

    const auto standIn = std::make_shared<const Shader>("Custom/Glow");
    Material unknown{"Glow", Color{}, "", standIn};
    EXPECT_FALSE(registry.Rebind(unknown));
    // A failed rebind leaves the material's own shader in place, so its name is not lost.
    EXPECT_EQ(unknown.shader, standIn);

    // A material without a shader is a plain false too, and stays without one.
    Material bare{"Bare", Color{}, "", nullptr};
    EXPECT_FALSE(registry.Rebind(bare));
    EXPECT_EQ(bare.shader, nullptr);
}

TEST(ShaderRegistry, ProgramRegistryHasTheBuiltInShaders) {
    for (const char* name : {"Sprites/Default", "UI/Default", "Particles/Additive", "TextMesh/Distance Field"}) {
        const auto shader = ShaderRegistry::Program().Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_TRUE(shader->IsRegistered());
    }
    // Lookup is case-sensitive.
    EXPECT_FALSE(ShaderRegistry::Program().Find("sprites/default"));
}

}  // namespace
}  // namespace engine
