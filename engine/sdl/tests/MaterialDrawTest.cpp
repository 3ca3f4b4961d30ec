// Lines, trails, particles and texts draw with the material of their object's
// slot: its colour tints them and its shader's blend mode combines them with
// the background, as the software renderer's pixels show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "HeadlessScene.h"
#include "engine/render/MaterialSlot.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TrailRenderer.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

constexpr Color kBackground{0.0f, 0.0f, 0.5f, 1.0f};
constexpr int kTolerance = 3;  // per channel, for the rounding of blends

// Each renderer kind, set up to draw opaque white on the canvas. `settle`
// runs frames the renderer needs before it shows something.
struct RendererKind {
    const char* name;
    std::function<void(SceneObject& object)> build;
    std::function<void(HeadlessScene& scene, SceneObject& object)> settle;
};

const RendererKind kKinds[] = {
    {"line",
     [](SceneObject& o) {
         auto& line = o.AddComponent<ui::LineRenderer>();
         line.SetPoints({{-300.0f, 0.0f}, {300.0f, 0.0f}});
         line.SetWidth(60.0f, 60.0f);
     },
     [](HeadlessScene&, SceneObject&) {}},
    {"trail",
     [](SceneObject& o) {
         auto& trail = o.AddComponent<ui::TrailRenderer>();
         trail.SetLifetime(100.0);  // no visible fading within the test
         trail.SetWidth(60.0f, 60.0f);
         trail.SetColors({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
     },
     [](HeadlessScene& scene, SceneObject& o) {
         for (int i = 0; i < 6; ++i) {
             o.transform.localPosition.x = -300.0f + 120.0f * static_cast<float>(i);
             scene.GetRuntime().Step();
         }
     }},
    {"particle",
     [](SceneObject& o) {
         auto& effect = o.AddComponent<ui::ParticleEffect>();
         effect.settings.burst = 1;  // one square: nothing overlaps
         effect.settings.startSize = effect.settings.endSize = 80.0f;
         effect.settings.startColor = effect.settings.endColor = {1.0f, 1.0f, 1.0f, 1.0f};
         effect.settings.minLifetime = effect.settings.maxLifetime = 10.0f;
     },
     [](HeadlessScene& scene, SceneObject& o) {
         scene.GetRuntime().Step();
         o.GetComponent<ui::ParticleEffect>()->Play();
     }},
    {"text",
     [](SceneObject& o) {
         o.transform.rectSize = {600.0f, 400.0f};
         auto& text = o.AddComponent<ui::Text>();
         text.SetText("H");
         text.SetFontSize(300);
         text.SetBold(true);
         text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
     },
     [](HeadlessScene&, SceneObject&) {}},
};

struct MaterialCase {
    const char* name;
    std::optional<Color> color;  // nothing: no slot at all
    BlendMode blend;
};

const MaterialCase kMaterials[] = {
    {"no slot", std::nullopt, BlendMode::Alpha},
    {"red, alpha-blended", Color{1.0f, 0.0f, 0.0f, 1.0f}, BlendMode::Alpha},
    {"green, additive", Color{0.0f, 0.5f, 0.0f, 1.0f}, BlendMode::Additive},
};

// What opaque white drawn with `material` becomes over `below`.
render::Rgba8 Expected(const MaterialCase& material, render::Rgba8 below) {
    const render::Rgba8 tint = render::ToRgba8(material.color.value_or(Color{}));
    if (material.blend == BlendMode::Alpha)
        return tint;
    const auto add = [](int a, int b) { return static_cast<std::uint8_t>(std::min(255, a + b)); };
    return {add(tint.r, below.r), add(tint.g, below.g), add(tint.b, below.b), below.a};
}

// The colour most pixels that are not the background have: the renderer's
// full-coverage colour, whatever its anti-aliased edges are.
std::optional<render::Rgba8> DrawnColour(const render::Image& frame, render::Rgba8 background) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const render::Rgba8 p = frame.At(x, y);
            if (!(p == background))
                ++counts[{p.r, p.g, p.b}];
        }
    }
    if (counts.empty())
        return std::nullopt;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [r, g, b] = most->first;
    return render::Rgba8{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

bool Near(render::Rgba8 a, render::Rgba8 b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

TEST(MaterialDraw, EveryRendererDrawsWithTheMaterialItsSlotHolds) {
    for (const RendererKind& kind : kKinds) {
        for (const MaterialCase& material : kMaterials) {
            SCOPED_TRACE(std::string(kind.name) + ", " + material.name);
            HeadlessScene scene;
            scene.GetSceneRenderer().SetBackground(kBackground);
            SceneObject& canvas = scene.AddCanvas("Canvas", 0);
            SceneObject& object = canvas.CreateChild(kind.name);
            kind.build(object);
            if (material.color) {
                auto drawn = std::make_shared<Material>();
                drawn->name = "Test (Instance)";
                drawn->color = *material.color;
                drawn->shader = std::make_shared<const Shader>("Test/Shader", material.blend, true);
                object.AddComponent<MaterialSlot>(drawn);
            }
            kind.settle(scene, object);
            const render::Image frame = scene.Frame();
            const render::Rgba8 background = frame.At(0, 0);
            const auto drawnColour = DrawnColour(frame, background);
            ASSERT_TRUE(drawnColour.has_value()) << "nothing drawn";
            const render::Rgba8 expected = Expected(material, background);
            EXPECT_TRUE(Near(*drawnColour, expected))
                << "drawn " << int(drawnColour->r) << "," << int(drawnColour->g) << "," << int(drawnColour->b)
                << ", expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
        }
    }
}

// A loader that re-binds the shader of the material already in the slot
// changes how the very next frame is drawn.
TEST(MaterialDraw, ARebindOfTheSlotsShaderTakesEffectOnTheNextFrame) {
    HeadlessScene scene;
    scene.GetSceneRenderer().SetBackground(kBackground);
    SceneObject& line = scene.AddCanvas("Canvas", 0).CreateChild("Line");
    kKinds[0].build(line);
    auto material = std::make_shared<Material>();
    material->name = "ComboLine";
    material->color = {0.0f, 0.5f, 0.0f, 1.0f};
    material->shader = std::make_shared<const Shader>("Particles/Additive");  // a bundle's stand-in
    line.AddComponent<MaterialSlot>(material);
    const render::Image before = scene.Frame();
    material->shader = std::make_shared<const Shader>("Particles/Additive", BlendMode::Additive, true);
    const render::Image after = scene.Frame();
    const render::Rgba8 background = before.At(0, 0);
    EXPECT_TRUE(Near(*DrawnColour(before, background), render::ToRgba8(material->color)));
    EXPECT_TRUE(
        Near(*DrawnColour(after, background), Expected({"", material->color, BlendMode::Additive}, background)));
}

}  // namespace
}  // namespace engine::sdl
