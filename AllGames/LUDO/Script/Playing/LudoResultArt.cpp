/*
 * Draws the pictures by stacking gradient shapes in pixel coordinates, with y growing downwards.
 * The crown and the ribbon are built from back to front: a base shape first, then smaller parts
 * laid over it through `PlaceCentred` or `Composite`, and the drop shadow last. The card and the
 * confetti are single shapes. Nothing is kept between calls, so each call draws its picture anew.
 */
#include "LUDO/Script/Playing/LudoResultArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "LUDO/Script/Playing/LudoLettering.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;
using engine::Vec2;
using render::ArtKit;
using render::FromBytes;
using render::Image;
using render::ShapeStyle;

const engine::Color kGoldLight = FromBytes(255, 236, 120);
const engine::Color kGoldDeep = FromBytes(245, 150, 0);
const engine::Color kGoldEdge = FromBytes(150, 80, 0);
// Black at about half opacity (130 of 255), shared by the crown, the ribbon, its letters and the
// card.
const engine::Color kShadow = FromBytes(0, 0, 0, 130);

// Rounds the centre to a whole pixel, then steps back half the part's size in whole pixels: a part
// 7 wide at cx 10.4 starts at 10 - 3 = 7 and covers columns 7 to 13.
void PlaceCentred(Image& target, const Image& part, float cx, float cy) {
    target.Composite(part, static_cast<int>(std::lround(cx)) - part.Width() / 2,
                     static_cast<int>(std::lround(cy)) - part.Height() / 2);
}

}  // namespace

Image LudoResultArt::Crown(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Room round the crown for the jewels on its tips.
    const float jewel = std::max(4.0f, h * 0.2f);
    // The side tips stand half a jewel in from the edges, so that a jewel centred on one still
    // fits the picture. At a height of 50 the jewel is 10 pixels and the inset 5; below a height
    // of 20 the jewel stays at 4.
    const float left = jewel * 0.5f;
    const float right = w - jewel * 0.5f;
    const float top = jewel * 0.5f;
    const float bottom = h - 1.0f;
    const float span = right - left;
    const float rise = bottom - top;
    // The points run round the crown in order, from the left of the foot along it, then back over
    // the right tip, the middle tip and the left tip with a notch between each pair. Swapping two
    // would make the edges cross.
    const std::vector<Vec2> outline = {{left + span * 0.08f, bottom}, {left + span * 0.92f, bottom},
                                       {right, top + rise * 0.22f},   {left + span * 0.72f, top + rise * 0.56f},
                                       {left + span * 0.5f, top},     {left + span * 0.28f, top + rise * 0.56f},
                                       {left, top + rise * 0.22f}};
    Image crown = ArtKit::Polygon(width, height, outline,
                                  ShapeStyle::Gradient(kGoldLight, kGoldDeep).WithOutline(kGoldEdge, h * 0.05f));
    // The band along its foot, and the jewels.
    const Image band = ArtKit::RoundedRect(
        static_cast<int>(span * 0.8f), static_cast<int>(rise * 0.2f), rise * 0.06f,
        ShapeStyle::Gradient(FromBytes(255, 200, 40), FromBytes(214, 120, 0)).WithOutline(kGoldEdge, h * 0.03f));
    // The band is a fifth of the rise high and centred 12 % above the foot, so it ends about 2 %
    // above it.
    PlaceCentred(crown, band, w * 0.5f, bottom - rise * 0.12f);
    const ShapeStyle ruby = ShapeStyle::Gradient(FromBytes(255, 120, 130), FromBytes(200, 20, 50))
                                .WithOutline(render::WithAlpha(render::kWhite, 0.8f), 1.0f);
    const Image tipJewel = ArtKit::Circle(static_cast<int>(jewel), ruby);
    PlaceCentred(crown, tipJewel, left, top + rise * 0.22f);
    PlaceCentred(crown, tipJewel, right, top + rise * 0.22f);
    PlaceCentred(crown, ArtKit::Circle(static_cast<int>(jewel * 1.15f), ruby), w * 0.5f, top);
    // The blue stone shares the band's centre, so it has to be laid on after the band.
    PlaceCentred(crown,
                 ArtKit::Circle(static_cast<int>(rise * 0.14f),
                                ShapeStyle::Gradient(FromBytes(120, 220, 255), FromBytes(20, 120, 220))),
                 w * 0.5f, bottom - rise * 0.12f);
    return ArtKit::WithShadow(crown, 3, 0, 2, kShadow);
}

Image LudoResultArt::LabelRibbon(std::string_view word, int width, int height, engine::Color top,
                                 engine::Color bottom) {
    Image ribbon = ArtKit::RoundedRect(
        width, height, static_cast<float>(height) * 0.5f,
        ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.75f), height * 0.06f));
    // A gloss over the upper half, as a shipped game's buttons have.
    PlaceCentred(ribbon,
                 ArtKit::RoundedRect(static_cast<int>(width * 0.86f), static_cast<int>(height * 0.34f), height * 0.17f,
                                     ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.22f))),
                 width * 0.5f, height * 0.3f);
    if (!word.empty()) {
        // As large as fits: at most half the ribbon's height, within 82 % of its width.
        const float widthInCaps = LudoLettering::WidthInCaps(word);
        // With a ribbon of 200 by 60, a word 4 caps wide is held by the height: min(30, 41) gives
        // 30. One 8 caps wide is held by the width: 164 / 8 = 20.5, cut down to 20 so that it
        // still fits.
        const int cap = static_cast<int>(std::min(height * 0.5f, width * 0.82f / widthInCaps));
        const Image letters = LudoLettering::Word(word, cap,
                                                  ShapeStyle::Gradient(render::kWhite, FromBytes(255, 244, 200))
                                                      .WithOutline(FromBytes(60, 20, 70), cap * 0.06f));
        constexpr int kBlur = 2;
        const Image lettered = ArtKit::WithShadow(letters, kBlur, 0, kBlur, kShadow);
        // The capitals sit in the middle; an accent above them is let rise.
        const float margin = cap * (LudoLettering::kPen * 0.5f + 0.05f);
        // Measured up from the foot of the letters, because an accent adds height only at the top;
        // `kBlur` counts the room the shadow adds above them. With a cap of 20, a margin of 3 and
        // letters 30 high the centre is 30 - 3 - 10 + 2 = 19, so on a ribbon 60 high they start at
        // 11. An accent that makes them 36 high moves the start to 5, and the capitals stay
        // centred on 30.
        const float capsCentre = static_cast<float>(letters.Height()) - margin - cap * 0.5f + kBlur;
        ribbon.Composite(lettered, (width - lettered.Width()) / 2,
                         static_cast<int>(std::lround(height * 0.5f - capsCentre)));
    }
    // The shadow waits until the gloss and word are on, as their positions are reckoned on the
    // bare ribbon, without the shadow's margin.
    return ArtKit::WithShadow(ribbon, 4, 0, 3, kShadow);
}

// The outline and shadow have fixed pixel sizes and don't grow with the card.
Image LudoResultArt::Card(int width, int height, float radius, engine::Color top, engine::Color bottom,
                          engine::Color outline) {
    return ArtKit::WithShadow(
        ArtKit::RoundedRect(width, height, radius, ShapeStyle::Gradient(top, bottom).WithOutline(outline, 2.5f)), 6, 0,
        4, kShadow);
}

// The one picture here without a shadow, so there is no dark rim beside the tinted star.
Image LudoResultArt::Confetti(int size) { return ArtKit::Star(size, 4, 0.38f, ShapeStyle::Solid(render::kWhite)); }

}  // namespace LudoClassic
