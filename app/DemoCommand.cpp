// `mgp-games demo [--screenshot FILE --after SECONDS]`: one screen that shows
// what the scenes are drawn with: the art kit's shapes, dice and shadows, rich
// text, buttons, a running turn-timer ring, a line, a trail and a particle
// burst, all made by code at start-up.
#include "DemoCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/render/Picture.h"
#include "engine/sdl/ScreenHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::render::ArtKit;
using engine::render::FromBytes;
using engine::render::Picture;
using engine::render::ShapeStyle;

constexpr int kShadowBlur = 14;
// The drop makes a shadowed picture reach further down than up, which puts its centre half a drop,
// 5 units, below the centre of the shape. AddShadowed lowers the picture by that much, and
// children that must sit on the shape's centre add it back.
constexpr int kShadowDrop = 10;
const Color kShadow = FromBytes(0, 0, 0, 110);
constexpr double kCountdownSeconds = 10.0;
// Used both as the length of the ring's tween and as the scale of its label; the two must agree
// for the label to show real seconds.
constexpr double kRingSeconds = 15.0;

struct Palette {
    Color top;
    Color bottom;
};

const Palette kTokenColours[] = {
    {FromBytes(255, 112, 112), FromBytes(206, 32, 48)},
    {FromBytes(120, 230, 120), FromBytes(30, 150, 60)},
    {FromBytes(255, 226, 110), FromBytes(235, 160, 20)},
    {FromBytes(110, 170, 255), FromBytes(30, 80, 210)},
};

// A picture drawn at one pixel per canvas unit, placed with its centre at
// `position`; `centreShift` moves it back when a shadow made it lopsided.
engine::ui::Image& AddPicture(SceneObject& parent, const std::string& name, Vec2 position,
                              std::shared_ptr<Picture> picture, Vec2 centreShift = {}) {
    // The parent owns the new object, so the returned reference is good only while that object
    // exists.
    SceneObject& object = parent.CreateChild(name);
    object.transform.localPosition = {position.x + centreShift.x, position.y + centreShift.y, 0.0f};
    object.transform.rectSize = {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    auto& image = object.AddComponent<engine::ui::Image>();
    // The pointer is given away here, so its width and height have to be read before this line.
    image.SetPicture(std::move(picture));
    // Pictures are decoration by default and must not take touches meant for a button; AddButton
    // turns this back on for its own image.
    image.SetAcceptsTouches(false);
    return image;
}

// The shape with its soft shadow under it, centred where the shape should be.
engine::ui::Image& AddShadowed(SceneObject& parent, const std::string& name, Vec2 position,
                               const engine::render::Image& shape) {
    // The blur is 14 and the shadow moves only vertically. For a shape wanted at y = 380, the
    // picture's centre goes to 375, which leaves the shape itself at 380.
    auto picture = Picture::Make(ArtKit::WithShadow(shape, kShadowBlur, 0, kShadowDrop, kShadow));
    return AddPicture(parent, name, position, std::move(picture), {0.0f, -kShadowDrop * 0.5f});
}

// `position` is the centre of the box, and the text is centred in it both ways, so a longer text
// grows evenly around that point.
engine::ui::Text& AddText(SceneObject& parent, const std::string& name, Vec2 position, Vec2 box,
                          const std::string& text, int size, bool bold = false) {
    SceneObject& object = parent.CreateChild(name);
    object.transform.localPosition = {position.x, position.y, 0.0f};
    object.transform.rectSize = box;
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetAlignment(engine::ui::HorizontalAlignment::Center, engine::ui::VerticalAlignment::Middle);
    return label;
}

void AddButton(SceneObject& parent, const std::string& name, Vec2 position, const Palette& palette,
               const std::string& caption, std::function<void()> onClick) {
    // The corner radius is half the height of 128, which makes the ends full half circles.
    const auto shape = ArtKit::RoundedRect(
        400, 128, 64.0f,
        ShapeStyle::Gradient(palette.top, palette.bottom).WithOutline(FromBytes(255, 255, 255, 90), 4));
    engine::ui::Image& image = AddShadowed(parent, name, position, shape);
    image.SetAcceptsTouches(true);
    image.Object().AddComponent<engine::ui::Button>().AddClickListener(std::move(onClick));
    // The caption is a child of the lowered picture: 5 units bring it back to the centre of the
    // shape and 4 more raise it slightly, 9 in all.
    AddText(image.Object(), "Caption", {0.0f, kShadowDrop * 0.5f + 4.0f}, {400.0f, 128.0f}, caption, 52, true);
}

// Counts down once a second, as the waiting screens do.
class Countdown : public engine::Component {
public:
    // Keeps a reference, not a copy, so the label has to outlive this component.
    explicit Countdown(engine::ui::Text& label) : label_(label) {}

protected:
    void OnStart() override {
        // The label is created empty, so the starting 10 is shown at once instead of after the
        // first second.
        Show();
        CallRepeating("tick", 1.0, 1.0, [this] {
            // The tenth tick brings the count to 0 and cancels the call by its name. Show still
            // runs after that, so the last text reads 0 and the count does not go negative.
            if (--remaining_ <= 0)
                CancelCall("tick");
            Show();
        });
    }

private:
    void Show() { label_.SetText("New game begins in <color=yellow>" + std::to_string(remaining_) + "</color> sec"); }

    engine::ui::Text& label_;
    int remaining_ = static_cast<int>(kCountdownSeconds);
};

// Shows the seconds left on a turn-timer ring as it empties.
class RingSeconds : public engine::Component {
public:
    // Both objects are only referenced and must exist for as long as this component updates.
    RingSeconds(engine::ui::Image& ring, engine::ui::Text& label) : ring_(ring), label_(label) {}

protected:
    void OnUpdate() override {
        // The seconds are derived from the ring's own fill, so label and ring cannot drift apart.
        // Rounding up turns a fill of 0.5, or 7.5 seconds, into 8, and keeps 1 on show until the
        // ring is completely empty.
        label_.SetText(std::to_string(static_cast<int>(std::ceil(ring_.GetFill() * kRingSeconds))));
    }

private:
    engine::ui::Image& ring_;
    engine::ui::Text& label_;
};

// Golden sparkles drifting off the star.
void AddSparkles(SceneObject& parent, Vec2 position) {
    SceneObject& object = parent.CreateChild("Sparkles");
    object.transform.localPosition = {position.x, position.y, 0.0f};
    auto& sparkles = object.AddComponent<engine::ui::ParticleEffect>();
    // The star is drawn white so that its colour comes from the start and end colours set below.
    sparkles.SetPicture(Picture::Make(ArtKit::Star(32, 4, 0.35f, ShapeStyle::Solid(engine::render::kWhite))));
    sparkles.settings.burst = 6;
    sparkles.settings.ratePerSecond = 10.0f;
    sparkles.settings.minLifetime = 0.6f;
    sparkles.settings.maxLifetime = 1.2f;
    sparkles.settings.minSpeed = 60.0f;
    sparkles.settings.maxSpeed = 140.0f;
    // Canvas y grows upwards, so a positive pull lifts the sparkles instead of dropping them.
    sparkles.settings.gravity = {0.0f, 40.0f};
    sparkles.settings.startSize = 30.0f;
    sparkles.settings.endSize = 6.0f;
    sparkles.settings.startColor = FromBytes(255, 236, 140);
    // The last value is the alpha: at 0 the sparkles fade out instead of vanishing at the end of
    // their life.
    sparkles.settings.endColor = FromBytes(255, 180, 60, 0);
    // Started last, once the settings are complete.
    sparkles.Play();
}

// Builds the whole screen once, from back to front: the background and glow come first, and the
// ring's track comes before the ring. Positions are measured from the centre of the canvas, with y
// growing upwards.
void BuildDemo(engine::Runtime& runtime) {
    SceneObject& root = runtime.CreateObject("Canvas");
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::CanvasScaler>();

    // Background: a deep vertical gradient with a warm glow behind the title.
    auto& background =
        AddPicture(root, "Background", {0.0f, 0.0f},
                   Picture::Make(ArtKit::LinearGradient(8, 256, FromBytes(58, 38, 110), FromBytes(14, 18, 44))));
    // Replaces the 8 by 256 size that AddPicture took from the picture. The gradient changes only
    // from top to bottom, so a narrow strip can be stretched this far without visible harm.
    background.Object().transform.rectSize = {2600.0f, 2600.0f};
    AddPicture(root, "Glow", {0.0f, 760.0f},
               Picture::Make(ArtKit::RadialGradient(900, FromBytes(255, 190, 120, 120), FromBytes(255, 120, 80, 0))));

    AddText(root, "Title", {0.0f, 810.0f}, {1000.0f, 110.0f}, "Ludo <color=#ffd54a>&</color> Kalvex", 88, true);
    AddText(root, "Subtitle", {0.0f, 720.0f}, {1000.0f, 60.0f}, "the art kit, drawn by code at <b>run time</b>", 40)
        .SetColor(FromBytes(200, 205, 235));

    // A card of dice faces.
    const auto card = ArtKit::RoundedRect(
        960, 470, 48.0f,
        ShapeStyle::Gradient(FromBytes(58, 64, 110), FromBytes(36, 40, 78)).WithOutline(FromBytes(110, 120, 190), 3));
    engine::ui::Image& cardImage = AddShadowed(root, "DiceCard", {0.0f, 380.0f}, card);
    SceneObject& dice = cardImage.Object().CreateChild("Dice");
    // Undoes the shadow shift of the card, so the dice are placed from the centre of the card's
    // shape.
    dice.transform.localPosition = {0.0f, kShadowDrop * 0.5f, 0.0f};
    for (int value = 1; value <= 6; ++value) {
        // Fills two rows of three from the left: value 1 lands at (-250, 100), and value 5 gets
        // column 1 and row 1, which is (0, -110).
        const int column = (value - 1) % 3;
        const int row = (value - 1) / 3;
        const Vec2 at{(column - 1) * 250.0f, row == 0 ? 100.0f : -110.0f};
        AddShadowed(dice, "Die" + std::to_string(value), at,
                    ArtKit::DiceFace(160, value, FromBytes(255, 255, 255), FromBytes(30, 32, 52)));
    }

    // Four tokens in the board's colours.
    for (int i = 0; i < 4; ++i) {
        // The tokens stand 220 apart around the middle, at x = -330, -110, 110 and 330.
        const Palette& p = kTokenColours[i];
        AddShadowed(
            root, "Token" + std::to_string(i), {-330.0f + i * 220.0f, 20.0f},
            ArtKit::Circle(130, ShapeStyle::Gradient(p.top, p.bottom).WithOutline(FromBytes(255, 255, 255), 7)));
    }

    // A star, a turn-timer ring that empties in 15 s, and an arrow.
    AddShadowed(root, "Star", {-320.0f, -220.0f},
                ArtKit::Star(190, 5, 0.46f,
                             ShapeStyle::Gradient(FromBytes(255, 236, 120), FromBytes(245, 150, 20))
                                 .WithOutline(FromBytes(170, 90, 0), 4)));
    AddSparkles(root, {-320.0f, -220.0f});
    AddPicture(root, "RingTrack", {0.0f, -220.0f},
               Picture::Make(ArtKit::Ring(190, 20.0f, ShapeStyle::Solid(FromBytes(255, 255, 255, 40)))));
    engine::ui::Image& ring =
        AddPicture(root, "Ring", {0.0f, -220.0f},
                   Picture::Make(ArtKit::Ring(190, 20.0f, ShapeStyle::Solid(engine::render::kWhite))));
    // The ring was drawn white, so this colour is what gives it its green.
    ring.SetColor(FromBytes(90, 230, 130));
    ring.SetFillMethod(engine::ui::FillMethod::Radial);
    // The easing is linear so that the seconds read from the fill pass at an even pace.
    runtime.GetTweens().Fill(ring, 0.0f, kRingSeconds).SetEase(engine::Ease::Linear);
    // The "15" stands only until the first update of RingSeconds, and matches a full ring.
    engine::ui::Text& ringLabel = AddText(root, "RingLabel", {0.0f, -220.0f}, {190.0f, 190.0f}, "15", 56, true);
    ring.Object().AddComponent<RingSeconds>(ring, ringLabel);
    AddShadowed(root, "Arrow", {320.0f, -220.0f},
                ArtKit::Arrow(180, 120, ShapeStyle::Gradient(engine::render::kWhite, FromBytes(190, 200, 230))));

    AddButton(root, "Play", {-225.0f, -470.0f}, {FromBytes(120, 226, 110), FromBytes(34, 156, 62)}, "PLAY",
              [] { std::puts("demo: PLAY pressed"); });
    // The runtime is captured by reference, so it must still exist when the button is pressed.
    AddButton(root, "Leave", {225.0f, -470.0f}, {FromBytes(255, 128, 110), FromBytes(200, 40, 50)}, "LEAVE",
              [&runtime] { runtime.RequestQuit(); });

    // Left empty here because Countdown writes the text when it starts.
    engine::ui::Text& countdown = AddText(root, "Countdown", {0.0f, -660.0f}, {960.0f, 70.0f}, "", 46);
    root.AddComponent<Countdown>(countdown);
    AddText(root, "Body", {0.0f, -790.0f}, {900.0f, 130.0f},
            "Rich text wraps inside its box and takes <color=#7fd7ff>colour</color>, <b>bold</b> and "
            "<size=30>size</size> tags.",
            34)
        .SetColor(FromBytes(200, 205, 235));
    AddText(root, "Footer", {0.0f, -900.0f}, {1000.0f, 50.0f}, "Escape closes the window", 28)
        .SetColor(FromBytes(140, 146, 190));
}

}  // namespace

int RunDemo(Args args) {
    // A copy that can be changed: the screenshot reader takes its own options out, so whatever
    // remains is something the demo does not know.
    std::vector<std::string_view> rest(args.begin(), args.end());
    engine::sdl::ScreenHost::Options options;
    options.title = "mgp-games demo";
    const auto screenshot = engine::sdl::ScreenshotOptions::Take(rest);
    // Both kinds of bad input end here with status 2 before a window opens. The reader's own
    // message is used if it failed, otherwise a leftover argument is reported.
    if (!screenshot || !rest.empty()) {
        std::fprintf(stderr, "demo: %s\nusage: mgp-games demo [--screenshot FILE --after SECONDS]\n",
                     screenshot ? "unexpected argument" : screenshot.error().Message().c_str());
        return 2;
    }
    options.screenshot = *screenshot;
    return engine::sdl::ScreenHost::Run(
        options, [](engine::Runtime& runtime, engine::ui::SceneRenderer&) { BuildDemo(runtime); });
}

}  // namespace app
