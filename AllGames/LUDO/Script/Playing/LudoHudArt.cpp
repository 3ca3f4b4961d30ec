/*
 * Draws the icons and controls of the HUD from signed distances, measured in pixels and negative
 * inside a shape. Most functions hand Paint a lambda that gives the distance at a point, and Paint
 * blends one colour wherever the shape covers the pixel. Shapes are combined inside the lambda:
 * std::min joins them, std::max intersects them, a negated distance cuts a hole, and std::abs
 * minus a half width turns a shape into its outline. Coordinates are fractions of the icon's size,
 * with y down. Paint calls stack, so their order decides what lies on top.
 */
#include "LUDO/Script/Playing/LudoHudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "LUDO/Script/Playing/LudoArtPrelude.h"

namespace LudoClassic {

namespace {

using namespace LudoArtPrelude;

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = render::kWhite;
const Color kOffRed = FromBytes(239, 83, 80);

// Paints every pixel by a signed distance in pixels (negative inside), with
// one pixel of soft edge.
void Paint(Image& image, Color colour, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Samples the pixel's centre, hence the halves. Each Paint call visits the whole
            // image, so shapes of one colour are cheaper joined in one lambda than painted one by
            // one.
            const float inside = SignedDistance::Coverage(distance(x + 0.5f, y + 0.5f));
            if (inside > 0.0f)
                image.Blend(x, y, colour, inside);
        }
    }
}

float Disc(float px, float py, Vec2 c, float r) { return Length(px - c.x, py - c.y) - r; }

float Segment(float px, float py, Vec2 a, Vec2 b, float halfWidth) {
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    // t is the place along a to b nearest the point, clamped so that the ends come out round. From
    // (0,0) to (10,0) with half width 1, the point (12,0) gets t = 1 and distance 2 - 1 = 1. The
    // lower bound on the divisor avoids a division by zero when a equals b, which then draws a
    // disc.
    const float t = std::clamp(((px - a.x) * bx + (py - a.y) * by) / std::max(1e-6f, bx * bx + by * by), 0.0f, 1.0f);
    return Length(px - a.x - bx * t, py - a.y - by * t) - halfWidth;
}

// A ring band between the angles `from` and `to` (radians, counter-clockwise
// from the right, y down), with round ends.
float Arc(float px, float py, Vec2 c, float r, float halfWidth, float from, float to) {
    // The y difference is negated because rows grow downwards, while the angles run
    // counter-clockwise as seen.
    const float angle = std::atan2(-(py - c.y), px - c.x);
    float a = angle - from;
    // Measures the angle from the band's start. With `from` at 0, a point at -0.1 becomes about
    // 6.18 and so lies past a band of 4.71. Only negative values are wrapped, so `from` must be
    // -pi or more, and `to` must not be below it.
    while (a < 0.0f)
        a += 2.0f * kPi;
    const float span = to - from;
    if (a <= span)
        return std::abs(Length(px - c.x, py - c.y) - r) - halfWidth;
    // Beyond the span the nearest part of the band is one of its ends, so the distance to the two
    // end discs rounds them off.
    const Vec2 start{c.x + r * std::cos(from), c.y - r * std::sin(from)};
    const Vec2 end{c.x + r * std::cos(to), c.y - r * std::sin(to)};
    return std::min(Disc(px, py, start, halfWidth), Disc(px, py, end, halfWidth));
}

// Lays one bar from the upper left to the lower right, for icons that are off. Both sizes come
// from the width, so the image has to be square. At 100 pixels the dark bar is 17 wide and the red
// one 10, which leaves a dark rim of 3.5 on either side.
void CrossOut(Image& image) {
    const float s = static_cast<float>(image.Width());
    // A dark edge under the red bar keeps it legible over the white icon.
    Paint(image, FromBytes(40, 20, 60), [s](float x, float y) {
        return Segment(x, y, {s * 0.16f, s * 0.16f}, {s * 0.84f, s * 0.84f}, s * 0.085f);
    });
    Paint(image, kOffRed, [s](float x, float y) {
        return Segment(x, y, {s * 0.16f, s * 0.16f}, {s * 0.84f, s * 0.84f}, s * 0.05f);
    });
}

}  // namespace

Image LudoHudArt::MusicIcon(int size, bool on) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    Paint(icon, kWhite, [s](float x, float y) {
        const float heads =
            std::min(Disc(x, y, {s * 0.3f, s * 0.74f}, s * 0.12f), Disc(x, y, {s * 0.7f, s * 0.66f}, s * 0.12f));
        // A stem ends at the height of its head's centre and overlaps the head's right side, so
        // note and stem join without a seam: the left one runs from 0.2 to 0.74, where its head is
        // centred. The beam slants because the right note sits 0.08 higher.
        const float stems =
            std::min(SignedDistance::RoundedBox(x, y, {s * 0.395f, s * 0.47f}, s * 0.035f, s * 0.27f, 0.0f),
                     SignedDistance::RoundedBox(x, y, {s * 0.795f, s * 0.39f}, s * 0.035f, s * 0.27f, 0.0f));
        const float beam = Segment(x, y, {s * 0.395f, s * 0.24f}, {s * 0.795f, s * 0.16f}, s * 0.06f);
        return std::min({heads, stems, beam});
    });
    if (!on)
        CrossOut(icon);
    return icon;
}

Image LudoHudArt::SoundIcon(int size, bool on) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    Paint(icon, kWhite, [s](float x, float y) {
        const float box = SignedDistance::RoundedBox(x, y, {s * 0.2f, s * 0.5f}, s * 0.09f, s * 0.13f, s * 0.02f);
        // The cone widens from the box to the mouth.
        const float t = std::clamp((x - s * 0.29f) / (s * 0.22f), 0.0f, 1.0f);
        // Half the cone's height at this column. At 100 pixels, x = 40 gives t = 0.5 and a half
        // height of 23, between 13 at the box and 33 at the mouth.
        const float half = s * (0.13f + 0.2f * t);
        const float cone = std::max({s * 0.29f - x, x - s * 0.51f, std::abs(y - s * 0.5f) - half});
        return std::min(box, cone);
    });
    if (on) {
        // Two sound waves, arcs around the cone's mouth that open 0.8 radians above and below the
        // right.
        for (const float r : {0.16f, 0.3f}) {
            Paint(icon, kWhite, [s, r](float x, float y) {
                return Arc(x, y, {s * 0.52f, s * 0.5f}, s * r, s * 0.04f, -0.8f, 0.8f);
            });
        }
    } else {
        // Off puts a small red cross where the waves would be, instead of the bar that CrossOut
        // lays over the other icons.
        Paint(icon, kOffRed, [s](float x, float y) {
            return std::min(Segment(x, y, {s * 0.62f, s * 0.38f}, {s * 0.86f, s * 0.62f}, s * 0.05f),
                            Segment(x, y, {s * 0.62f, s * 0.62f}, {s * 0.86f, s * 0.38f}, s * 0.05f));
        });
    }
    return icon;
}

Image LudoHudArt::VibrateIcon(int size, bool on) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    Paint(icon, kWhite, [s](float x, float y) {
        const float body = SignedDistance::RoundedBox(x, y, {s * 0.5f, s * 0.5f}, s * 0.17f, s * 0.3f, s * 0.06f);
        // Negated, so that std::max with the body cuts the screen out and leaves it unpainted.
        const float screen = -SignedDistance::RoundedBox(x, y, {s * 0.5f, s * 0.47f}, s * 0.11f, s * 0.2f, s * 0.02f);
        const float button = Disc(x, y, {s * 0.5f, s * 0.73f}, s * 0.03f);
        return std::min(std::max(body, screen), button);
    });
    Paint(icon, kWhite, [s](float x, float y) {
        float d = 1e9f;
        // Mirrors one zigzag to both sides of the phone: three strokes that swing between 0.25 and
        // 0.36 from the middle. d starts huge so that the first stroke replaces it.
        for (const float side : {-1.0f, 1.0f}) {
            const float x0 = s * 0.5f + side * s * 0.25f;
            const float x1 = s * 0.5f + side * s * 0.36f;
            d = std::min(d, Segment(x, y, {x0, s * 0.36f}, {x1, s * 0.44f}, s * 0.03f));
            d = std::min(d, Segment(x, y, {x1, s * 0.44f}, {x0, s * 0.52f}, s * 0.03f));
            d = std::min(d, Segment(x, y, {x0, s * 0.52f}, {x1, s * 0.6f}, s * 0.03f));
        }
        return d;
    });
    if (!on)
        CrossOut(icon);
    return icon;
}

Image LudoHudArt::Switch(int width, int height, bool on) {
    const Color track = on ? FromBytes(102, 187, 106) : FromBytes(120, 110, 150);
    const Color trackDeep = on ? FromBytes(46, 125, 50) : FromBytes(80, 70, 110);
    Image image =
        ArtKit::RoundedRect(width, height, height / 2.0f,
                            ShapeStyle::Gradient(track, trackDeep).WithOutline(render::WithAlpha(kWhite, 0.5f), 1.5f));
    const float h = static_cast<float>(height);
    const float w = static_cast<float>(width);
    // The knob's centre stays half a height from the end it rests at, concentric with the track's
    // round end. On a 60 x 30 switch it is at x = 45 when on and 15 when off.
    const Vec2 knob{on ? w - h / 2.0f : h / 2.0f, h / 2.0f};
    // The shadow goes first, slightly larger than the knob and 1.5 pixels lower, so that a dark
    // edge shows beneath the knob.
    Paint(image, FromBytes(0, 0, 0, 70), [&](float x, float y) {
        return Disc(x, y, {knob.x, knob.y + 1.5f}, h * 0.4f);
    });
    Paint(image, kWhite, [&](float x, float y) { return Disc(x, y, knob, h * 0.38f); });
    return image;
}

Image LudoHudArt::CloseButton(int size) {
    Image image = ArtKit::Circle(size, ShapeStyle::Gradient(FromBytes(239, 83, 80), FromBytes(183, 28, 28))
                                           .WithOutline(render::WithAlpha(kWhite, 0.85f), 2.0f));
    const float s = static_cast<float>(size);
    // The cross stays between 0.33 and 0.67 of the size, well inside the round.
    Paint(image, kWhite, [s](float x, float y) {
        return std::min(Segment(x, y, {s * 0.33f, s * 0.33f}, {s * 0.67f, s * 0.67f}, s * 0.055f),
                        Segment(x, y, {s * 0.33f, s * 0.67f}, {s * 0.67f, s * 0.33f}, s * 0.055f));
    });
    return image;
}

Image LudoHudArt::ShareIcon(int size) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    const Vec2 a{s * 0.72f, s * 0.24f};
    const Vec2 b{s * 0.28f, s * 0.5f};
    const Vec2 c{s * 0.72f, s * 0.76f};
    // Links and dots are joined in one Paint call, so the soft edges where they meet are blended
    // once.
    Paint(icon, kWhite, [&](float x, float y) {
        const float links = std::min(Segment(x, y, a, b, s * 0.04f), Segment(x, y, b, c, s * 0.04f));
        const float dots = std::min({Disc(x, y, a, s * 0.12f), Disc(x, y, b, s * 0.12f), Disc(x, y, c, s * 0.12f)});
        return std::min(links, dots);
    });
    return icon;
}

Image LudoHudArt::CopyIcon(int size) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    // The back sheet is an outline 0.07 of the size thick. The filled front sheet, painted next in
    // the same white, swallows the corner it overlaps.
    Paint(icon, kWhite, [s](float x, float y) {
        const float back =
            std::abs(SignedDistance::RoundedBox(x, y, {s * 0.42f, s * 0.4f}, s * 0.2f, s * 0.24f, s * 0.05f)) -
            s * 0.035f;
        return back;
    });
    Paint(icon, kWhite, [s](float x, float y) {
        return SignedDistance::RoundedBox(x, y, {s * 0.6f, s * 0.6f}, s * 0.2f, s * 0.24f, s * 0.05f);
    });
    return icon;
}

Image LudoHudArt::ExitIcon(int size) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    Paint(icon, kWhite, [s](float x, float y) {
        // The door frame, open on the right where the arrow leaves.
        const float frame =
            std::abs(SignedDistance::RoundedBox(x, y, {s * 0.36f, s * 0.5f}, s * 0.2f, s * 0.32f, s * 0.04f)) -
            s * 0.04f;
        // A negated box on the frame's right side, which std::max uses to cut the opening. It
        // spans 0.36 to 0.64 in height, wider than the arrow's shaft, so the shaft passes through
        // without touching the frame.
        const float gap = -SignedDistance::RoundedBox(x, y, {s * 0.56f, s * 0.5f}, s * 0.08f, s * 0.14f, 0.0f);
        return std::max(frame, gap);
    });
    Paint(icon, kWhite, [s](float x, float y) {
        const float shaft = Segment(x, y, {s * 0.42f, s * 0.5f}, {s * 0.84f, s * 0.5f}, s * 0.045f);
        const float head = std::min(Segment(x, y, {s * 0.86f, s * 0.5f}, {s * 0.72f, s * 0.36f}, s * 0.045f),
                                    Segment(x, y, {s * 0.86f, s * 0.5f}, {s * 0.72f, s * 0.64f}, s * 0.045f));
        return std::min(shaft, head);
    });
    return icon;
}

Image LudoHudArt::HelpIcon(int size) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    Paint(icon, kWhite, [s](float x, float y) {
        const float ring = std::abs(Disc(x, y, {s * 0.5f, s * 0.5f}, s * 0.4f)) - s * 0.045f;
        // The hook runs counter-clockwise from the lower right over the top to the left. Its lower
        // end falls near (0.55, 0.52), where the stem starts, so the two read as one stroke.
        const float hook = Arc(x, y, {s * 0.5f, s * 0.4f}, s * 0.13f, s * 0.05f, -1.2f, kPi);
        const float stem = Segment(x, y, {s * 0.54f, s * 0.5f}, {s * 0.5f, s * 0.58f}, s * 0.05f);
        const float dot = Disc(x, y, {s * 0.5f, s * 0.72f}, s * 0.055f);
        return std::min({ring, hook, stem, dot});
    });
    return icon;
}

Image LudoHudArt::Spinner(int size, Color colour) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2.0f, s / 2.0f};
    // A faint full track, the bright three-quarter band, and its head.
    Paint(icon, render::WithAlpha(colour, 0.25f),
          [&](float x, float y) { return std::abs(Disc(x, y, c, s * 0.4f)) - s * 0.06f; });
    // Starts at the right and runs counter-clockwise over the top to the bottom, which leaves the
    // lower right quarter to the faint track. The white head marks the end at angle 0.
    Paint(icon, colour, [&](float x, float y) { return Arc(x, y, c, s * 0.4f, s * 0.06f, 0.0f, 1.5f * kPi); });
    Paint(icon, kWhite, [&](float x, float y) { return Disc(x, y, {c.x + s * 0.4f, c.y}, s * 0.075f); });
    return icon;
}

Image LudoHudArt::MoveCard(int size, bool highlighted) {
    // The card that plays now is gold with a white rim, the same size as the
    // others, so that the strip stays even.
    const ShapeStyle style = highlighted ? ShapeStyle::Gradient(FromBytes(255, 236, 130), FromBytes(255, 160, 0))
                                               .WithOutline(FromBytes(255, 255, 255), 2.5f)
                                         : ShapeStyle::Gradient(FromBytes(255, 255, 255), FromBytes(214, 206, 236))
                                               .WithOutline(render::WithAlpha(FromBytes(74, 20, 140), 0.35f), 1.5f);
    // The corner radius is a fifth of the side: 10 pixels on a card of 50.
    return ArtKit::RoundedRect(size, size, size * 0.2f, style);
}

Image LudoHudArt::Chevron(int size, bool up) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    // With y down, the smaller value is higher: at 50 pixels an upward chevron has its tip at 17
    // and its ends at 31, a downward one at 33 and 19.
    const float tip = up ? s * 0.34f : s * 0.66f;
    const float base = up ? s * 0.62f : s * 0.38f;
    Paint(icon, kWhite, [=](float x, float y) {
        return std::min(Segment(x, y, {s * 0.24f, base}, {s * 0.5f, tip}, s * 0.07f),
                        Segment(x, y, {s * 0.5f, tip}, {s * 0.76f, base}, s * 0.07f));
    });
    return icon;
}

Image LudoHudArt::FriendsIcon(int size) {
    Image icon(size, size);
    const float s = static_cast<float>(size);
    const auto person = [s](float x, float y, float cx, float scale) {
        const float head = Disc(x, y, {cx, s * (0.36f + (1.0f - scale) * 0.1f)}, s * 0.13f * scale);
        // Shoulders are a disc cut off flat at its centre line: std::max with y - 0.86 s keeps the
        // upper half. A scale of 0.8 shrinks the radii and lowers the head from 0.36 to 0.38,
        // nearer the smaller shoulders.
        const float body = std::max(Disc(x, y, {cx, s * 0.86f}, s * 0.3f * scale), y - s * 0.86f);
        return std::min(head, body);
    };
    // The two at the back share one Paint call because their shoulders overlap in the middle;
    // painted separately, the translucent white would be denser there. The front person comes last
    // and covers them.
    Paint(icon, render::WithAlpha(kWhite, 0.75f),
          [&](float x, float y) { return std::min(person(x, y, s * 0.3f, 0.8f), person(x, y, s * 0.7f, 0.8f)); });
    Paint(icon, kWhite, [&](float x, float y) { return person(x, y, s * 0.5f, 1.0f); });
    return icon;
}

}  // namespace LudoClassic
