#pragma once
// Small helpers that build the host bridge's interface screens: a canvas laid
// out for a portrait phone, and pictures, labels and buttons placed on it in
// canvas units (origin at the centre, y up).

#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"

namespace engine {
class Scene;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace MGPSDK {

struct LabelStyle {
    int fontSize = 48;
    engine::Color color;
    bool bold = false;
};

class ScreenBuilder {
public:
    // A root canvas scaled from the 1080 x 1920 portrait reference.
    static engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name);

    static engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, engine::Vec2 position);

    static engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name,
                                      std::shared_ptr<engine::render::Picture> picture, engine::Vec2 position,
                                      engine::Vec2 size);
    static engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name,
                                      engine::render::Image pixels, engine::Vec2 position, engine::Vec2 size);

    // A centred label in a box of `size`.
    static engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, std::string text,
                                   engine::Vec2 position, engine::Vec2 size, const LabelStyle& style);

    // A pill-shaped button with a centred caption.
    static engine::ui::Button& PillButton(engine::SceneObject& parent, const std::string& name,
                                          const std::string& caption, engine::Vec2 position, engine::Vec2 size,
                                          engine::Color top, engine::Color bottom, std::function<void()> onClick);
};

}  // namespace MGPSDK
