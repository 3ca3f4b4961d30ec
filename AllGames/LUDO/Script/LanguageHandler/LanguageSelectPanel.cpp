/*
 * Builds the language button and the hidden panel it opens, and wires both into the handler. The
 * flags are painted pixel by pixel and stored in the handler, which later shows the one for the
 * selected language. Fixed texts are created empty and registered with the handler under a key, so
 * the language table supplies their words. Presses go through the handler's static instance at the
 * time of the press, not through the handler given to Build.
 */
#include "LUDO/Script/LanguageHandler/LanguageSelectPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;
using MGPSDK::ScreenBuilder;
using render::ArtKit;
using render::FromBytes;
using render::ShapeStyle;

// Sizes in canvas units of the 1080 x 1920 reference; pictures are drawn at half.
constexpr engine::Vec2 kButtonSize{230.0f, 96.0f};
constexpr engine::Vec2 kFlagSize{84.0f, 56.0f};
constexpr engine::Vec2 kCardSize{800.0f, 700.0f};
constexpr engine::Vec2 kOptionSize{620.0f, 150.0f};
constexpr engine::Vec2 kPanelCover{4000.0f, 4000.0f};  // beyond any screen the canvas fits
constexpr float kCloseSize = 96.0f;
constexpr int kFlagPixelsWide = 84;
constexpr int kFlagPixelsHigh = 56;

const engine::Color kCardTop = FromBytes(43, 62, 110);
const engine::Color kCardBottom = FromBytes(22, 32, 64);
const engine::Color kOptionTop = FromBytes(255, 202, 40);
const engine::Color kOptionBottom = FromBytes(245, 150, 0);

render::Rgba8 Pixel(engine::Color c) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Keeps the flag inside a rounded rectangle, so that it reads as an icon.
render::Image Rounded(render::Image flag) {
    // The corner radius follows the height: 56 pixels give about 10. Only the mask's alpha is
    // used, so its white colour never reaches the flag.
    const render::Image mask =
        ArtKit::RoundedRect(flag.Width(), flag.Height(), flag.Height() * 0.18f, ShapeStyle::Solid(render::kWhite));
    for (int y = 0; y < flag.Height(); ++y) {
        for (int x = 0; x < flag.Width(); ++x) {
            render::Rgba8 p = flag.At(x, y);
            // The product is computed as int, so 255 * 128 does not overflow a byte before the
            // division brings it back to 128. Multiplying rather than replacing keeps transparency
            // the flag already had.
            p.a = static_cast<std::uint8_t>(p.a * mask.At(x, y).a / 255);
            flag.Set(x, y, p);
        }
    }
    return flag;
}

render::Image FrenchFlag() {
    render::Image flag(kFlagPixelsWide, kFlagPixelsHigh);
    const render::Rgba8 stripes[] = {Pixel(FromBytes(0, 85, 164)), Pixel(render::kWhite),
                                     Pixel(FromBytes(239, 65, 53))};
    // Integer division cuts the width into thirds: at 84 pixels, x 0 to 27 gives stripe 0, 28 to
    // 55 stripe 1 and 56 to 83 stripe 2. The min keeps the index inside the array.
    for (int y = 0; y < flag.Height(); ++y) {
        for (int x = 0; x < flag.Width(); ++x)
            flag.Set(x, y, stripes[std::min(2, x * 3 / flag.Width())]);
    }
    return Rounded(std::move(flag));
}

// The Union Flag, simplified to its crosses and saltires at icon size.
render::Image EnglishFlag() {
    render::Image flag(kFlagPixelsWide, kFlagPixelsHigh);
    const render::Rgba8 blue = Pixel(FromBytes(1, 33, 105));
    const render::Rgba8 white = Pixel(render::kWhite);
    const render::Rgba8 red = Pixel(FromBytes(200, 16, 46));
    const float w = static_cast<float>(flag.Width());
    const float h = static_cast<float>(flag.Height());
    const float diagonal = std::sqrt(w * w + h * h);
    for (int y = 0; y < flag.Height(); ++y) {
        for (int x = 0; x < flag.Width(); ++x) {
            // Measuring from pixel centres keeps the pattern symmetric: columns 41 and 42 both lie
            // 0.5 from the middle at 42.
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            // Distance to each diagonal, in pixels.
            const float toFalling = std::abs(py * w - px * h) / diagonal;
            // Replacing py with h - py mirrors the first formula top to bottom, which gives the
            // other diagonal.
            const float toRising = std::abs((h - py) * w - px * h) / diagonal;
            const float toSaltire = std::min(toFalling, toRising);
            const float toCross = std::min(std::abs(px - w / 2.0f), std::abs(py - h / 2.0f));
            // The layers are painted from back to front and each later test overwrites the earlier
            // ones, so their order matters: the upright cross must cover the saltire, and each red
            // band its wider white one. At height 56 the half widths are 5.6 and 2.24 pixels for
            // the saltire, 9.52 and 5.6 for the cross.
            render::Rgba8 p = blue;
            if (toSaltire < h * 0.1f)
                p = white;
            if (toSaltire < h * 0.04f)
                p = red;
            if (toCross < h * 0.17f)
                p = white;
            if (toCross < h * 0.1f)
                p = red;
            flag.Set(x, y, p);
        }
    }
    return Rounded(std::move(flag));
}

// The controls reach the live handler when pressed, so that they never call a
// handler that a later one replaced.
void ShowPanel(bool show) {
    if (LanguageHandler::instance != nullptr)
        LanguageHandler::instance->ClickOnLangSelectBtn(show);
}

// Creates the label without text and hands its object to the handler with the key. Wrapping is
// off, so a longer translation stays on one line.
engine::ui::Text& LocalizedLabel(engine::SceneObject& parent, LanguageHandler& handler, const std::string& name,
                                 const std::string& key, engine::Vec2 position, engine::Vec2 size,
                                 const MGPSDK::LabelStyle& style) {
    auto& label = ScreenBuilder::Label(parent, name, "", position, size, style);
    label.SetWrap(false);
    handler.AddTextController(label.Object(), key);
    return label;
}

// Adds one language choice to the card. The listener keeps the bare `language` pointer, so the
// string must outlive the button; Build passes the class's static literals.
void Option(engine::SceneObject& card, LanguageHandler& handler, const std::string& name, const std::string& key,
            const char* language, std::shared_ptr<render::Picture> flag, float y) {
    auto& button =
        ScreenBuilder::PillButton(card, name, "", {0.0f, y}, kOptionSize, kOptionTop, kOptionBottom, [language] {
            if (LanguageHandler::instance != nullptr)
                LanguageHandler::instance->SelectLanguage(language);
        });
    // The pill's own caption is reused as the localized label, so PillButton must have made a
    // child of this name. It moves right to leave room for the flag, whose centre is at -310 + 110
    // = -200.
    engine::SceneObject& caption = *button.Object().FindChild("Caption");
    caption.transform.SetAnchoredPosition({50.0f, 4.0f});
    handler.AddTextController(caption, key);
    ScreenBuilder::Picture(button.Object(), "Flag", std::move(flag), {-kOptionSize.x / 2.0f + 110.0f, 0.0f},
                           kFlagSize * 1.3f);
}

}  // namespace

// One parent serves both roles here, so it must be large enough for the panel to cover.
LanguageSelectPanel::Parts LanguageSelectPanel::Build(engine::SceneObject& parent, LanguageHandler& handler,
                                                      engine::Vec2 buttonPosition) {
    return Build(parent, parent, handler, buttonPosition);
}

LanguageSelectPanel::Parts LanguageSelectPanel::Build(engine::SceneObject& buttonParent,
                                                      engine::SceneObject& panelParent, LanguageHandler& handler,
                                                      engine::Vec2 buttonPosition) {
    // The flags must exist before the icon and the options below take them. The handler keeps
    // shared ownership, because it swaps the icon's picture on later language changes.
    handler.french = render::Picture::Make(FrenchFlag());
    handler.english = render::Picture::Make(EnglishFlag());

    // The button: the current language's flag and name.
    auto& button =
        ScreenBuilder::PillButton(buttonParent, "LanguageButton", "", buttonPosition, kButtonSize,
                                  FromBytes(255, 255, 255, 60), FromBytes(255, 255, 255, 30), [] { ShowPanel(true); });
    // This caption gets no text controller: the handler writes the selected language's name into
    // it through langText.
    engine::SceneObject& caption = *button.Object().FindChild("Caption");
    caption.transform.SetAnchoredPosition({36.0f, 4.0f});
    handler.langText = caption.GetComponent<engine::ui::Text>();
    // The English flag is only the starting picture; ShowSelectedLanguage replaces it with the
    // flag of the selected language.
    handler.langIcon =
        &ScreenBuilder::Picture(button.Object(), "LanguageIcon", handler.english, {-50.0f, 0.0f}, kFlagSize);

    // The panel: a dimmed cover that keeps touches off the board, and the card.
    engine::SceneObject& panel = panelParent.CreateChild("LanguagePanel");
    // A single translucent black pixel, stretched over the whole cover, is enough for a uniform
    // dimming.
    auto& cover = ScreenBuilder::Picture(panel, "Cover", render::Image(1, 1, Pixel(FromBytes(0, 0, 0, 150))),
                                         {0.0f, 0.0f}, kPanelCover);
    cover.SetAcceptsTouches(true);
    cover.Object().AddComponent<engine::ui::Button>().AddClickListener([] { ShowPanel(false); });

    engine::SceneObject& card = ScreenBuilder::Group(panel, "Card", {0.0f, 0.0f});
    // The card is drawn at 400 x 350 pixels and shown at 860 x 760 units, 60 more each way than
    // kCardSize, to take in the shadow.
    auto& body = ScreenBuilder::Picture(
        card, "Body",
        ArtKit::WithShadow(
            ArtKit::RoundedRect(
                static_cast<int>(kCardSize.x / 2), static_cast<int>(kCardSize.y / 2), 28.0f,
                ShapeStyle::Gradient(kCardTop, kCardBottom).WithOutline(FromBytes(255, 255, 255, 90), 2.0f)),
            12, 0, 8, FromBytes(0, 0, 0, 120)),
        {0.0f, 0.0f}, kCardSize + engine::Vec2{60.0f, 60.0f});
    body.SetAcceptsTouches(true);  // a tap on the card itself does not close the panel
    LocalizedLabel(card, handler, "Title", "Language_Title", {0.0f, 240.0f}, {600.0f, 110.0f},
                   {64, render::kWhite, true});
    // With options 150 high, French spans -15 to 135 and English -225 to -75, which leaves 60
    // units between them and 50 below the title.
    Option(card, handler, "French", "Language_French", kFrench, handler.french, 60.0f);
    Option(card, handler, "English", "Language_English", kEnglish, handler.english, -150.0f);

    // The sign is the same in every language, so it needs no key. Its centre at (330, 280) keeps
    // the 96-unit button 22 units inside the card's edges.
    ScreenBuilder::PillButton(card, "Close", "\u00D7", {kCardSize.x / 2.0f - 70.0f, kCardSize.y / 2.0f - 70.0f},
                              {kCloseSize, kCloseSize}, FromBytes(255, 138, 101), FromBytes(229, 57, 53),
                              [] { ShowPanel(false); });

    // Until this is set, ClickOnLangSelectBtn does nothing. The handler holds a plain pointer and
    // does not own the panel.
    handler.langSelectPanel = &panel;
    panel.SetActive(false);
    return {&button.Object(), &panel};
}

}  // namespace LudoClassic
