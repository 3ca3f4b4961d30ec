#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/DrawSignature.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/ScreenView.h"

namespace engine {
class SceneObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct DrawContext;
class OrthographicCamera;

// Draws a runtime's scenes through a renderer: the world through the camera,
// then the canvases, object by object in the runtime's drawing order. Attach()
// makes it the runtime's draw step and puts the canvas order into the
// runtime's drawing order, so that touches find what the player sees on top.
//
// What is still is not drawn again. Each frame it takes the signature of what
// every object would draw (its transform and its drawables' state). The
// canvases that keep their picture (Canvas::SetKeepsPicture) and come first in
// the drawing order form the frame's bottom: while its signature stays the
// same, the renderer puts back the pixels kept from the last time it was drawn
// (Renderer::CreateLayerCache) and draws only what lies above. With
// SetSkipUnchangedFrames a frame whose whole signature is unchanged is not
// drawn at all (a window keeps showing it). A drawable whose look cannot be
// told beforehand (particles) keeps whatever holds it drawn every frame.
class SceneRenderer {
public:
    static constexpr Color kDefaultBackground{0.08f, 0.09f, 0.14f, 1.0f};

    SceneRenderer(Runtime& runtime, render::Renderer& renderer, render::TextRasterizer& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Attach();
    // False when the frame was skipped as unchanged.
    bool DrawFrame();

    void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // Forgets what was drawn, so that the next frame is drawn in full (a window
    // whose contents the system lost).
    void Invalidate();
    // How many frames drew their bottom from the kept pixels (tests, benchmarks).
    int FramesFromKeptBottom() const { return framesFromKept_; }

    // The view of the last frame (or of the renderer's size before the first one).
    const ScreenView& View() const { return view_; }
    // Output pixels to the canvas units that touches are reported in.
    Vec2 ScreenToWorld(Vec2 pixel) const { return view_.ScreenToCanvas(pixel); }

    void SetBackground(Color color) { background_ = color; }
    render::Renderer& GetRenderer() const { return renderer_; }

private:
    // An object about to be drawn, with the canvas layer it belongs to and the
    // mapping of its frame to the screen.
    struct Entry {
        SceneObject* object;
        const Canvas* layer;
        render::Affine2 space;
        render::Affine2 objectToScreen;
    };

    void UpdateView();
    // Mixes the entries [first, last) into `signature`; false when one of them
    // cannot be told beforehand.
    bool Sign(std::size_t first, std::size_t last, render::DrawSignature& signature) const;
    void DrawEntries(std::size_t first, std::size_t last, DrawContext& context);
    // Draws the frame's bottom, the first `keptCount` entries: from the kept
    // pixels while they are still true, else as usual (keeping them anew).
    // Returns the first entry still to draw.
    std::size_t DrawBottom(std::size_t keptCount, std::uint64_t signature, DrawContext& context);
    OrthographicCamera* FindCamera() const;

    Runtime& runtime_;
    render::Renderer& renderer_;
    render::TextRasterizer& fonts_;
    ScreenView view_;
    Color background_ = kDefaultBackground;
    bool attached_ = false;
    bool skipUnchanged_ = false;
    std::vector<Entry> entries_;
    std::unique_ptr<render::LayerCache> layerCache_;
    bool layerCacheMade_ = false;
    std::optional<std::uint64_t> keptBottom_;
    std::optional<std::uint64_t> lastFrame_;
    int framesFromKept_ = 0;
};

}  // namespace engine::ui
