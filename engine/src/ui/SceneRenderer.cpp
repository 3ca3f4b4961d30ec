/*
 * Draws the scene's live drawables in order, skipping work when nothing has changed. DrawFrame
 * updates the view, collects entries with their matrices, then hashes their state into a
 * signature. An equal signature can skip the whole frame; failing that, the leading canvases that
 * keep their picture may come from a layer cache, and the rest are drawn over it. A drawable that
 * changes its look without changing its signature therefore stays stale until Invalidate.
 */
#include "engine/ui/SceneRenderer.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrdering.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/OrthographicCamera.h"

namespace engine::ui {

SceneRenderer::SceneRenderer(Runtime& runtime, render::Renderer& renderer, render::TextRasterizer& fonts)
    : runtime_(runtime), renderer_(renderer), fonts_(fonts), view_(ScreenView::For(renderer.OutputSize(), 1.0f)) {}

// The draw hook captures `this`, so it must be gone before the object is. Hooks are left alone if
// Attach was never called.
SceneRenderer::~SceneRenderer() {
    if (attached_) {
        runtime_.SetDrawHook(nullptr);
        runtime_.SetDrawingOrderHook(nullptr);
    }
}

void SceneRenderer::Attach() {
    runtime_.SetDrawingOrderHook(&CanvasOrdering::Apply);
    runtime_.SetDrawHook([this] { DrawFrame(); });
    attached_ = true;
}

void SceneRenderer::UpdateView() {
    const render::PixelSize screen = renderer_.OutputSize();
    // One scaler sets the scale of all canvases, so that touches have one space.
    const auto scalers = runtime_.FindComponents<CanvasScaler>(false);
    const float scale = scalers.empty() ? 1.0f : scalers.front()->ScaleFactor(screen);
    view_ = ScreenView::For(screen, scale);
    for (Canvas* canvas : runtime_.FindComponents<Canvas>(false)) {
        const SceneObject* parent = canvas->Object().Parent();
        // Only outermost canvases take the screen's size; a canvas inside another keeps its own
        // rectangle.
        if (parent == nullptr || CanvasOrdering::CanvasOf(*parent) == nullptr) {
            canvas->Object().transform.rectSize = view_.CanvasSize();
        }
    }
}

OrthographicCamera* SceneRenderer::FindCamera() const {
    const auto cameras = runtime_.FindComponents<OrthographicCamera>(false);
    return cameras.empty() ? nullptr : cameras.front();
}

namespace {

// Objects without an active drawable are left out of the entries, so changes to them alone do not
// alter the signature.
bool HasLiveDrawable(const SceneObject& object) {
    for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
        const Component& component = object.ComponentAt(c);
        if (component.IsActiveAndEnabled() && dynamic_cast<const Drawable*>(&component) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

// Dropping both signatures makes the next frame redraw everything, including the kept layer.
void SceneRenderer::Invalidate() {
    keptBottom_.reset();
    lastFrame_.reset();
}

bool SceneRenderer::Sign(std::size_t first, std::size_t last, render::DrawSignature& signature) const {
    for (std::size_t i = first; i < last; ++i) {
        const Entry& entry = entries_[i];
        // Addresses and order count too, so swapping two equal-looking objects changes the
        // signature.
        signature.Add(static_cast<const void*>(entry.object));
        signature.Add(entry.objectToScreen);
        for (std::size_t c = 0; c < entry.object->ComponentCount(); ++c) {
            const Component& component = entry.object->ComponentAt(c);
            if (!component.IsActiveAndEnabled())
                continue;
            if (const auto* drawable = dynamic_cast<const Drawable*>(&component)) {
                signature.Add(static_cast<const void*>(drawable));
                // A drawable that returns false cannot describe its state; the signature is then
                // incomplete and must not be compared.
                if (!drawable->AddToSignature(signature))
                    return false;
            }
        }
    }
    return true;
}

void SceneRenderer::DrawEntries(std::size_t first, std::size_t last, DrawContext& context) {
    for (std::size_t i = first; i < last; ++i) {
        const Entry& entry = entries_[i];
        // Set for each entry, as canvas and world objects use different spaces and particles read
        // this matrix directly.
        context.worldToScreen = entry.space;
        for (std::size_t c = 0; c < entry.object->ComponentCount(); ++c) {
            Component& component = entry.object->ComponentAt(c);
            if (!component.IsActiveAndEnabled())
                continue;
            if (auto* drawable = dynamic_cast<Drawable*>(&component))
                drawable->Draw(context, entry.objectToScreen);
        }
    }
}

// Returns how many leading entries are already on the target, so the caller continues from there;
// 0 means it must draw them all itself.
std::size_t SceneRenderer::DrawBottom(std::size_t keptCount, std::uint64_t signature, DrawContext& context) {
    // The flag is separate from the pointer so that a renderer without a layer cache is asked
    // once, not every frame.
    if (!layerCacheMade_) {
        layerCache_ = renderer_.CreateLayerCache();
        layerCacheMade_ = true;
    }
    if (layerCache_ == nullptr)
        return 0;
    if (keptBottom_ == signature && renderer_.DrawLayerCache(*layerCache_)) {
        ++framesFromKept_;
        return keptCount;
    }
    // Cleared before capturing, so a capture that fails leaves no signature that could match
    // later.
    keptBottom_.reset();
    if (!renderer_.BeginLayerCapture(*layerCache_))
        return 0;
    DrawEntries(0, keptCount, context);
    renderer_.EndLayerCapture(*layerCache_);
    keptBottom_ = signature;
    return keptCount;
}

bool SceneRenderer::DrawFrame() {
    // Must come first: the matrices below read view_, and the signatures include the canvas sizes
    // set here.
    UpdateView();
    const OrthographicCamera* camera = FindCamera();
    const render::Affine2 canvasToScreen = view_.CanvasToScreen();
    // Without a camera, world objects are placed in canvas space.
    const render::Affine2 worldToScreen = camera != nullptr ? camera->WorldToScreen(view_) : canvasToScreen;
    const Color background = camera != nullptr ? camera->Background() : background_;

    entries_.clear();
    for (SceneObject* object : runtime_.ObjectsInDrawingOrder()) {
        if (!HasLiveDrawable(*object))
            continue;
        const Canvas* layer = CanvasOrdering::LayerOf(*object);
        const render::Affine2 space = layer != nullptr ? canvasToScreen : worldToScreen;
        entries_.push_back({object, layer, space, space * ObjectMatrix::World(*object)});
    }
    // The frame's bottom: the leading objects whose canvas keeps its picture.
    std::size_t keptCount = 0;
    // Stops at the first entry that does not qualify, because the cached layer lies beneath
    // everything else. Kept, kept, world, kept gives 2, and the last one is drawn normally.
    while (keptCount < entries_.size() && entries_[keptCount].layer != nullptr &&
           entries_[keptCount].layer->KeepsPicture()) {
        ++keptCount;
    }

    render::DrawSignature signature;
    const render::PixelSize output = renderer_.OutputSize();
    signature.Add(output.width);
    signature.Add(output.height);
    signature.Add(background);
    const bool bottomKnown = Sign(0, keptCount, signature);
    // The value is taken halfway: it covers the output size, background and kept entries, and the
    // same signature then goes on to cover the whole frame. A change above the bottom thus leaves
    // the cached layer valid.
    const std::uint64_t bottom = signature.Value();
    const bool frameKnown = bottomKnown && Sign(keptCount, entries_.size(), signature);
    // Returning false means that no frame was begun and the previous output stands.
    if (skipUnchanged_ && frameKnown && lastFrame_ == signature.Value())
        return false;

    renderer_.BeginFrame(background);
    DrawContext context{renderer_, fonts_, worldToScreen};
    const std::size_t first = keptCount > 0 && bottomKnown ? DrawBottom(keptCount, bottom, context) : 0;
    DrawEntries(first, entries_.size(), context);
    renderer_.EndFrame();
    // A frame that could not be fully signed leaves nothing to compare with, so the next one is
    // drawn.
    lastFrame_ = frameKnown ? std::optional<std::uint64_t>(signature.Value()) : std::nullopt;
    return true;
}

}  // namespace engine::ui
