#pragma once

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/ScreenView.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class OrthographicCamera;

// Draws a runtime's scenes through a renderer: the world through the camera,
// then the canvases, object by object in the runtime's drawing order. Attach()
// makes it the runtime's draw step and puts the canvas order into the
// runtime's drawing order, so that touches find what the player sees on top.
class SceneRenderer {
public:
    static constexpr Color kDefaultBackground{0.08f, 0.09f, 0.14f, 1.0f};

    SceneRenderer(Runtime& runtime, render::Renderer& renderer, render::TextRasterizer& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Attach();
    void DrawFrame();

    // The view of the last frame (or of the renderer's size before the first one).
    const ScreenView& View() const { return view_; }
    // Output pixels to the canvas units that touches are reported in.
    Vec2 ScreenToWorld(Vec2 pixel) const { return view_.ScreenToCanvas(pixel); }

    void SetBackground(Color color) { background_ = color; }
    render::Renderer& GetRenderer() const { return renderer_; }

private:
    void UpdateView();
    OrthographicCamera* FindCamera() const;

    Runtime& runtime_;
    render::Renderer& renderer_;
    render::TextRasterizer& fonts_;
    ScreenView view_;
    Color background_ = kDefaultBackground;
    bool attached_ = false;
};

}  // namespace engine::ui
