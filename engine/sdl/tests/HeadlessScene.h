#pragma once
// A runtime drawing into a 540 x 960 software surface with real fonts: half the
// 1080 x 1920 reference, so one canvas unit is half a pixel.

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Colors.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"

namespace engine::sdl::testing {

class HeadlessScene {
public:
    static constexpr render::PixelSize kScreen{540, 960};

    HeadlessScene() : renderer_(SdlRenderer::Headless(kScreen)), scene_(runtime_, *renderer_, fonts_) {
        scene_.Attach();
    }

    SceneObject& AddCanvas(const std::string& name, int sortingOrder) {
        SceneObject& object = runtime_.CreateObject(name);
        object.AddComponent<ui::Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<ui::CanvasScaler>();
        return object;
    }

    static ui::Image& AddImage(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
        SceneObject& object = parent.CreateChild(name);
        object.transform.localPosition = {position.x, position.y, 0.0f};
        object.transform.rectSize = size;
        ui::Image& image = object.AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }

    // Canvas units (origin at the centre, y up) to the pixel they land on.
    static render::Rgba8 PixelAt(const render::Image& frame, Vec2 canvas) {
        return frame.At(static_cast<int>(kScreen.width / 2 + canvas.x * 0.5f),
                        static_cast<int>(kScreen.height / 2 - canvas.y * 0.5f));
    }

    render::Image Frame() {
        runtime_.Step();
        return *renderer_->ReadPixels();
    }

    Runtime& GetRuntime() { return runtime_; }
    ui::SceneRenderer& GetSceneRenderer() { return scene_; }

private:
    SdlSystem system_;
    SdlTextRasterizer fonts_;
    Runtime runtime_;
    std::unique_ptr<SdlRenderer> renderer_;
    ui::SceneRenderer scene_;
};

}  // namespace engine::sdl::testing
