/*
 * Checks how a scene name selects a resource bundle, how the getters hand out its assets, and how
 * the loader components use them to give materials the program's shaders. The fixture launches
 * without a configuration, so no bundle is loaded until a test calls LoaddResourceAssetBundle
 * itself. The loader tests put a MaterialSlot on an object, add the loader and step the runtime
 * once, since the result is only looked at after that step. Materials from the bundle are shared
 * objects, so a shader set by one loader is seen by every holder.
 */
#include "MGPAllResourceContainer.h"

#include <gtest/gtest.h>

#include "Kalvex/Scripts/Utility/LineMaterialLoader.h"
#include "Kalvex/Scripts/Utility/TrailMaterialLoader.h"
#include "LUDO/Script/Utilites/ParticalEffectMatirialLoader.h"
#include "LUDO/Script/Utilites/TextMeshShaderLoader.h"
#include "LauncherFixture.h"
#include "engine/bundle/ShaderRegistry.h"

namespace MGPSDK {
namespace {

using testing::LauncherFixture;
using testing::LogRecorder;

class MGPAllResourceContainerTest : public LauncherFixture {
protected:
    // The bundle must be on disk before a test asks for it. The launch is needed even without a
    // text, because building the launcher scene creates the container.
    MGPAllResourceContainerTest() {
        WriteResourceBundle("/kalvexresources");
        Launch(std::nullopt);
    }

    MGPAllResourceContainer& Container() const { return *MGPAllResourceContainer::instance; }

    // A renderer's own copy of a material, as a scene loaded from a bundle holds it:
    // named after the asset with a suffix, and with a stand-in shader.
    static std::shared_ptr<engine::Material> RendererCopy(const std::string& name, const std::string& shader) {
        // The shader is made here and not taken from the registry, so comparing pointers tells it
        // from the program's shader even when both have the same name.
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        material->shader = std::make_shared<const engine::Shader>(shader);
        return material;
    }
};

TEST_F(MGPAllResourceContainerTest, SceneNameSelectsTheResourceBundleExactly) {
    LogRecorder log;
    // "kalvex" is close to the bundle's file name, but the table is keyed by scene name and case
    // counts, so nothing is loaded and the name is logged.
    Container().LoaddResourceAssetBundle("kalvex");
    EXPECT_EQ(Container().resourceAssetBundle, nullptr);
    EXPECT_TRUE(log.Contains("This Scene Not Found kalvex"));

    Container().LoaddResourceAssetBundle("Kalvex");
    ASSERT_NE(Container().resourceAssetBundle, nullptr);
    // The table's value brings its own leading slash and is appended to the folder as plain text.
    EXPECT_EQ(Container().resourceAssetBundle->Path(), streaming_.string() + "/kalvexresources");
}

TEST_F(MGPAllResourceContainerTest, TableHoldsThisModulesFourScenes) {
    // at() throws for a missing key, which fails the test. The slash belongs to each value,
    // because callers join it to the folder without a separator.
    const auto& table = MGPAllResourceContainer::ResourceBundleTable();
    EXPECT_EQ(table.at("LudoNumberMode"), "/ludonumberresources");
    EXPECT_EQ(table.at("LudoClassicMode"), "/ludoclassicresources");
    EXPECT_EQ(table.at("LudoDiceMode"), "/ludodiceresources");
    EXPECT_EQ(table.at("Kalvex"), "/kalvexresources");
}

// With no bundle loaded each getter gives null, so a caller must check the result before using it.
TEST_F(MGPAllResourceContainerTest, GettersReturnNothingBeforeABundleIsLoaded) {
    EXPECT_EQ(Container().GetFontAssets("Body"), nullptr);
    EXPECT_EQ(Container().GetSpriteMatirial("JuiceSplash"), nullptr);
    EXPECT_EQ(Container().GetParticleMatirial("JuiceSplash"), nullptr);
    EXPECT_EQ(Container().GetTexture2D("Wood"), nullptr);
}

TEST_F(MGPAllResourceContainerTest, GettersServeTheBundlesAssetsByNameAndType) {
    Container().LoaddResourceAssetBundle("Kalvex");
    const auto material = Container().GetParticleMatirial("JuiceSplash");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader->Name(), "Particles/Additive");
    // Both getters return the same pointer, so changing the material through one changes it for
    // the other.
    EXPECT_EQ(Container().GetSpriteMatirial("JuiceSplash"), material);  // one asset, one object

    // The bundle has a font and a material both named "Body"; the requested type decides which is
    // returned, and the font comes with a material of its own.
    const auto font = Container().GetFontAssets("Body");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fileData, "font bytes");
    ASSERT_NE(font->material, nullptr);
    EXPECT_EQ(font->material->shader->Name(), "TextMesh/Distance Field");
    ASSERT_NE(Container().GetTexture2D("Wood"), nullptr);
    EXPECT_EQ(Container().GetTexture2D("Wood")->fileData, "<svg/>");

    // Recording starts only now, so the lines found below come from the two failed lookups.
    LogRecorder log;
    EXPECT_EQ(Container().GetParticleMatirial("Wood"), nullptr);  // a texture, not a material
    EXPECT_EQ(Container().GetFontAssets("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Wood Not Found"));
    EXPECT_TRUE(log.Contains("Missing Not Found"));
}

TEST_F(MGPAllResourceContainerTest, ParticleLoaderPutsTheFetchedMaterialOnItsRendererByAssetName) {
    Container().LoaddResourceAssetBundle("Kalvex");
    // The suffix is dropped before the lookup: "JuiceSplash (Instance)" is sought as
    // "JuiceSplash", a bare name is used as it is, and "Smoke" has no asset in the bundle.
    struct Case {
        const char* rendererMaterial;
        bool found;
    } cases[] = {{"JuiceSplash (Instance)", true}, {"JuiceSplash", true}, {"Smoke (Instance)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rendererMaterial);
        LogRecorder log;
        // A fresh copy for each case, kept here so that the test can tell whether the renderer
        // still holds it. The bundle's material, by contrast, is shared by all the cases.
        const auto own = RendererCopy(c.rendererMaterial, "Particles/Additive");
        auto& object = runtime_.CreateObject("Splash");
        auto& renderer = object.AddComponent<engine::MaterialSlot>(own);
        auto& loader = object.AddComponent<LudoClassic::ParticalEffectMatirialLoader>();
        runtime_.Step();
        EXPECT_EQ(loader.myParticalsRendarer, &renderer);
        if (c.found) {
            EXPECT_EQ(renderer.GetMaterial(), Container().GetParticleMatirial("JuiceSplash"));
        } else {
            // A failed lookup keeps the renderer's own material, and only its shader is exchanged.
            EXPECT_EQ(renderer.GetMaterial(), own);
            EXPECT_TRUE(log.Contains("Particle Material Not Found ==> Smoke"));
        }
        // Either way the renderer now draws with the program's shader.
        EXPECT_EQ(renderer.GetMaterial()->shader, engine::ShaderRegistry::Program().Find("Particles/Additive"));
    }
}

// Unlike the particle loader, these two keep the fetched material in myMatirial and do not put it
// on the renderer.
TEST_F(MGPAllResourceContainerTest, LineAndTrailLoadersFixTheFetchedMaterialButKeepTheRenderers) {
    Container().LoaddResourceAssetBundle("Kalvex");
    const auto own = RendererCopy("JuiceSplash (Instance)", "Sprites/Default");
    auto& object = runtime_.CreateObject("Blade");
    auto& renderer = object.AddComponent<engine::MaterialSlot>(own);
    auto& line = object.AddComponent<Kalvex::LineMaterialLoader>();
    auto& trail = object.AddComponent<Kalvex::TrailMaterialLoader>();
    runtime_.Step();
    // Fetching after the step still gives the object the loaders hold, so its registered shader
    // shows their work.
    const auto fetched = Container().GetParticleMatirial("JuiceSplash");
    EXPECT_EQ(line.myMatirial, fetched);
    EXPECT_EQ(trail.myMatirial, fetched);
    EXPECT_TRUE(fetched->shader->IsRegistered());
    EXPECT_EQ(renderer.GetMaterial(), own);
    // The renderer's material keeps its unregistered shader, which shows that the loaders did not
    // touch it.
    EXPECT_FALSE(own->shader->IsRegistered());
}

// No resource bundle is loaded here, as this loader works on the material already in the slot.
TEST_F(MGPAllResourceContainerTest, TextLoaderRebindsTheFontMaterialAndKeepsAnUnknownShader) {
    const auto known = RendererCopy("Body Material", "TextMesh/Distance Field");
    const auto unknown = RendererCopy("Odd Material", "Custom/Neon");
    // Remembered before the step, so that the last check proves the very same shader object was
    // kept and not replaced by null.
    const auto standIn = unknown->shader;
    auto& a = runtime_.CreateObject("Title");
    a.AddComponent<engine::MaterialSlot>(known);
    a.AddComponent<LudoClassic::TextMeshShaderLoader>();
    auto& b = runtime_.CreateObject("Score");
    b.AddComponent<engine::MaterialSlot>(unknown);
    b.AddComponent<LudoClassic::TextMeshShaderLoader>();
    runtime_.Step();
    EXPECT_EQ(known->shader, engine::ShaderRegistry::Program().Find("TextMesh/Distance Field"));
    EXPECT_EQ(unknown->shader, standIn);
}

}  // namespace
}  // namespace MGPSDK
