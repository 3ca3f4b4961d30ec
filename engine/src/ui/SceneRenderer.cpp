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
        if (parent == nullptr || CanvasOrdering::CanvasOf(*parent) == nullptr) {
            canvas->Object().transform.rectSize = view_.CanvasSize();
        }
    }
}

OrthographicCamera* SceneRenderer::FindCamera() const {
    const auto cameras = runtime_.FindComponents<OrthographicCamera>(false);
    return cameras.empty() ? nullptr : cameras.front();
}

void SceneRenderer::DrawFrame() {
    UpdateView();
    const OrthographicCamera* camera = FindCamera();
    const render::Affine2 canvasToScreen = view_.CanvasToScreen();
    const render::Affine2 worldToScreen = camera != nullptr ? camera->WorldToScreen(view_) : canvasToScreen;

    renderer_.BeginFrame(camera != nullptr ? camera->Background() : background_);
    DrawContext context{renderer_, fonts_, worldToScreen};
    for (SceneObject* object : runtime_.ObjectsInDrawingOrder()) {
        const bool onCanvas = CanvasOrdering::CanvasOf(*object) != nullptr;
        context.worldToScreen = onCanvas ? canvasToScreen : worldToScreen;
        const render::Affine2 objectToScreen = context.worldToScreen * ObjectMatrix::World(*object);
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            if (!component.IsActiveAndEnabled())
                continue;
            if (auto* drawable = dynamic_cast<Drawable*>(&component))
                drawable->Draw(context, objectToScreen);
        }
    }
    renderer_.EndFrame();
}

}  // namespace engine::ui
