#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Colors.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Picture.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {
namespace {

// The dummy video driver has windows but no hardware renderer: the window
// falls back to software and still draws what it is given.
TEST(SdlWindow, FallsBackToSoftwareAndDraws) {
    SdlSystem system(SdlSystem::Mode::Headless);
    SdlWindow window("test", {120, 80});
    render::Renderer& renderer = window.GetRenderer();
    ASSERT_EQ(renderer.OutputSize(), (render::PixelSize{120, 80}));
    renderer.BeginFrame(render::kBlack);
    render::Mesh mesh;
    render::MeshBuilder::AddQuad(mesh, {}, {10.0f, 10.0f, 30.0f, 30.0f}, render::FromBytes(0, 255, 0));
    renderer.DrawTriangles(nullptr, mesh.vertices, mesh.indices);
    // One texture drawn twice with different tints: each draw keeps its own.
    const auto white = renderer.CreateTexture(render::Image(4, 4, {255, 255, 255, 255}));
    for (const auto& [x, tint] : {std::pair{50.0f, render::FromBytes(255, 0, 0)}, std::pair{90.0f, render::kWhite}}) {
        mesh.Clear();
        render::MeshBuilder::AddQuad(mesh, {}, {x, 10.0f, 20.0f, 20.0f}, tint);
        renderer.DrawTriangles(white.get(), mesh.vertices, mesh.indices);
    }
    const auto frame = renderer.ReadPixels();  // before EndFrame: a window's buffer is then undefined
    renderer.EndFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->At(25, 25), (render::Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame->At(60, 60), (render::Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(frame->At(60, 20), (render::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(frame->At(100, 20), (render::Rgba8{255, 255, 255, 255}));
}

// A picture kept longer than the renderers that drew it (a shared art cache)
// gets a fresh texture from each new renderer and frees nothing twice.
TEST(SdlRenderer, PicturesOutliveTheirRenderers) {
    SdlSystem system;
    const auto picture = render::Picture::Make(render::Image(8, 8, {255, 0, 0, 255}));
    for (int round = 0; round < 3; ++round) {
        auto renderer = SdlRenderer::Headless({16, 16});
        renderer->BeginFrame(render::kBlack);
        render::Mesh mesh;
        render::MeshBuilder::AddQuad(mesh, {}, {0.0f, 0.0f, 16.0f, 16.0f}, render::kWhite);
        renderer->DrawTriangles(picture->TextureFor(*renderer), mesh.vertices, mesh.indices);
        renderer->EndFrame();
        EXPECT_EQ(renderer->ReadPixels()->At(8, 8), (render::Rgba8{255, 0, 0, 255})) << round;
    }
}

}  // namespace
}  // namespace engine::sdl
