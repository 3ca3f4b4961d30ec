/*
 * Turns short descriptions of screen parts into scene objects with the right components. Canvas
 * makes the root, and the other helpers each add a child to a given parent, so screens are built
 * from the top down and positions are relative to that parent. The returned references belong to
 * the scene's objects; callers use them for further settings and must not delete them.
 */
#include "Scripts/Screens/ScreenBuilder.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MGPSDK {

namespace {

namespace render = engine::render;

// Pictures are drawn at half the reference size: the desktop window's scale.
constexpr float kPictureScale = 0.5f;

// Truncates, but never below 1, so that a tiny box still gives a drawable picture: 150 units
// become 75 pixels, and 1 unit becomes 1 instead of 0.
int Pixels(float canvasUnits) { return std::max(1, static_cast<int>(canvasUnits * kPictureScale)); }

void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size) {
    object.transform.SetAnchoredPosition(position);
    object.transform.rectSize = size;
}

}  // namespace

engine::SceneObject& ScreenBuilder::Canvas(engine::Scene& scene, const std::string& name) {
    auto& canvas = scene.CreateObject(name);
    canvas.AddComponent<engine::ui::Canvas>();
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetReferenceResolution(engine::ui::CanvasScaler::kPortraitReference);
    // Halfway between following the width (0) and the height (1), so neither alone decides the
    // scale.
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

// Sets a position but no size: a group only shifts its children and lets them be shown or hidden
// together.
engine::SceneObject& ScreenBuilder::Group(engine::SceneObject& parent, const std::string& name, engine::Vec2 position) {
    auto& group = parent.CreateChild(name);
    group.transform.SetAnchoredPosition(position);
    return group;
}

engine::ui::Image& ScreenBuilder::Picture(engine::SceneObject& parent, const std::string& name,
                                          std::shared_ptr<render::Picture> picture, engine::Vec2 position,
                                          engine::Vec2 size) {
    auto& object = parent.CreateChild(name);
    Place(object, position, size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetPicture(std::move(picture));
    image.SetAcceptsTouches(false);  // decoration never swallows a touch meant for a control
    return image;
}

// Wraps the pixels in a new shared picture and passes it on. To show one picture in several
// places, make it once and call the other overload.
engine::ui::Image& ScreenBuilder::Picture(engine::SceneObject& parent, const std::string& name, render::Image pixels,
                                          engine::Vec2 position, engine::Vec2 size) {
    return Picture(parent, name, render::Picture::Make(std::move(pixels)), position, size);
}

engine::ui::Text& ScreenBuilder::Label(engine::SceneObject& parent, const std::string& name, std::string text,
                                       engine::Vec2 position, engine::Vec2 size, const LabelStyle& style) {
    auto& object = parent.CreateChild(name);
    Place(object, position, size);
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(style.fontSize);
    label.SetBold(style.bold);
    label.SetColor(style.color);
    // The default for all labels; a caller that needs another alignment sets it on the returned
    // text afterwards.
    label.SetAlignment(engine::ui::HorizontalAlignment::Center, engine::ui::VerticalAlignment::Middle);
    return label;
}

// Adds its image directly instead of through Picture, which would switch off the touches the
// button needs.
engine::ui::Button& ScreenBuilder::PillButton(engine::SceneObject& parent, const std::string& name,
                                              const std::string& caption, engine::Vec2 position, engine::Vec2 size,
                                              engine::Color top, engine::Color bottom, std::function<void()> onClick) {
    auto& object = parent.CreateChild(name);
    Place(object, position, size);
    // A radius of half the height makes the ends semicircles: 700 x 150 units give 350 x 75 pixels
    // with a radius of 37.5.
    const auto pill = render::ArtKit::RoundedRect(
        Pixels(size.x), Pixels(size.y), Pixels(size.y) / 2.0f,
        render::ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.55f), 3.0f));
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetPicture(render::Picture::Make(pill));
    auto& button = object.AddComponent<engine::ui::Button>();
    button.AddClickListener(std::move(onClick));
    // The font follows the button's height: 150 * 0.38 gives 57. The caption sits 4 units above
    // the centre.
    Label(object, "Caption", caption, {0.0f, 4.0f}, size, {static_cast<int>(size.y * 0.38f), render::kWhite, true});
    return button;
}

}  // namespace MGPSDK
