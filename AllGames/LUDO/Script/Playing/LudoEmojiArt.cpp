/*
 * Builds a face by stacking simple shapes on a glossy disc. Draw picks the base colour, then
 * composites eyes, mouth and extras in order, so a later part covers an earlier one. Sizes and
 * positions are fractions of the face, turned into pixels by Scaled and Place, which keeps the
 * proportions the same at any size. Curved mouths and half-open ones come from KeepRows, which
 * blanks part of a ring or a circle.
 */
#include "LUDO/Script/Playing/LudoEmojiArt.h"

#include <cmath>

#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;
using render::ArtKit;
using render::FromBytes;
using render::Image;
using render::ShapeStyle;

const engine::Color kInk = FromBytes(92, 52, 20);
const engine::Color kMouth = FromBytes(140, 30, 40);
const engine::Color kTongue = FromBytes(239, 83, 80);

// Rounds to whole pixels and never goes below 1, so a small face keeps its thin parts. A fraction
// of 0.13 gives 13 pixels on a face of 100.
int Scaled(int size, float fraction) { return std::max(1, static_cast<int>(std::lround(size * fraction))); }

// Puts `part` with its centre at (cx, cy), given as fractions of the face.
void Place(Image& face, const Image& part, float cx, float cy) {
    // The part's halves are whole pixels: a 13 pixel eye centred at 0.35 of a 100 pixel face
    // starts at 35 - 6 = 29.
    face.Composite(part, static_cast<int>(std::lround(face.Width() * cx)) - part.Width() / 2,
                   static_cast<int>(std::lround(face.Height() * cy)) - part.Height() / 2);
}

// Keeps the rows of `image` from `fromRow` on (fractions of its height) and clears the others.
Image KeepRows(Image image, float from, float to) {
    for (int y = 0; y < image.Height(); ++y) {
        // Tests the middle of the row. With 10 rows and the range 0.5 to 1.0, row 4 (0.45) is
        // cleared and row 5 (0.55) stays.
        const float row = (y + 0.5f) / image.Height();
        if (row >= from && row <= to)
            continue;
        for (int x = 0; x < image.Width(); ++x)
            image.Set(x, y, {});
    }
    return image;
}

Image Eye(int size) { return ArtKit::Circle(Scaled(size, 0.13f), ShapeStyle::Solid(kInk)); }

// An arc of a ring: the lower half smiles, the upper half frowns.
Image Arc(int size, float width, bool lower) {
    // The line's thickness follows the face, not the arc's width, so small and large arcs on one
    // face look drawn with the same pen.
    const Image ring = ArtKit::Ring(Scaled(size, width), Scaled(size, 0.055f), ShapeStyle::Solid(kInk));
    return lower ? KeepRows(ring, 0.55f, 1.0f) : KeepRows(ring, 0.0f, 0.45f);
}

void TwoEyes(Image& face, int size, float y = 0.4f) {
    const Image eye = Eye(size);
    Place(face, eye, 0.35f, y);
    Place(face, eye, 0.65f, y);
}

Image Base(int size, engine::Color top, engine::Color bottom) {
    Image face =
        ArtKit::Circle(size, ShapeStyle::Gradient(top, bottom).WithOutline(FromBytes(230, 120, 0), size * 0.03f));
    // The gloss of a shipped sticker: a soft light in the upper left.
    Place(face, ArtKit::RadialGradient(Scaled(size, 0.42f), render::WithAlpha(render::kWhite, 0.55f), render::kClear),
          0.36f, 0.28f);
    return face;
}

Image Yellow(int size) { return Base(size, FromBytes(255, 238, 88), FromBytes(255, 179, 0)); }

}  // namespace

Image LudoEmojiArt::Draw(Face face, int size) {
    Image image = face == Face::Angry ? Base(size, FromBytes(255, 138, 101), FromBytes(229, 57, 53)) : Yellow(size);
    switch (face) {
        case Face::Smile:
            TwoEyes(image, size);
            Place(image, Arc(size, 0.52f, true), 0.5f, 0.55f);
            break;
        case Face::Laugh: {
            Place(image, Arc(size, 0.2f, false), 0.35f, 0.42f);
            Place(image, Arc(size, 0.2f, false), 0.65f, 0.42f);
            // KeepRows leaves the image its full height, so Place still centres the whole circle:
            // the visible half runs from 0.6 down to 0.85 of the face. The tongue, from 0.7 to
            // 0.83, ends inside it.
            Image mouth = KeepRows(ArtKit::Circle(Scaled(size, 0.5f), ShapeStyle::Solid(kMouth)), 0.5f, 1.0f);
            Place(image, mouth, 0.5f, 0.6f);
            Place(image, KeepRows(ArtKit::Circle(Scaled(size, 0.26f), ShapeStyle::Solid(kTongue)), 0.5f, 1.0f), 0.5f,
                  0.7f);
            break;
        }
        case Face::Wink:
            Place(image, Eye(size), 0.35f, 0.4f);
            // A small smiling arc in place of the right eye reads as a closed lid.
            Place(image, Arc(size, 0.2f, true), 0.65f, 0.38f);
            Place(image, Arc(size, 0.46f, true), 0.5f, 0.56f);
            Place(image, ArtKit::Circle(Scaled(size, 0.12f), ShapeStyle::Solid(render::WithAlpha(kTongue, 0.45f))),
                  0.24f, 0.6f);
            break;
        case Face::StarStruck: {
            const Image star = ArtKit::Star(Scaled(size, 0.26f), 5, 0.45f,
                                            ShapeStyle::Gradient(FromBytes(255, 82, 82), FromBytes(198, 40, 40)));
            Place(image, star, 0.33f, 0.4f);
            Place(image, star, 0.67f, 0.4f);
            Place(image, KeepRows(ArtKit::Circle(Scaled(size, 0.4f), ShapeStyle::Solid(kMouth)), 0.5f, 1.0f), 0.5f,
                  0.64f);
            break;
        }
        case Face::Cool: {
            const Image lens = ArtKit::RoundedRect(Scaled(size, 0.3f), Scaled(size, 0.2f), size * 0.07f,
                                                   ShapeStyle::Gradient(FromBytes(66, 66, 66), FromBytes(18, 18, 18)));
            // The lenses span 0.17 to 0.47 and 0.53 to 0.83 of the width. The bar placed after
            // them, from 0.4 to 0.6, overlaps both and closes the gap.
            Place(image, lens, 0.32f, 0.4f);
            Place(image, lens, 0.68f, 0.4f);
            Place(image,
                  ArtKit::RoundedRect(Scaled(size, 0.2f), Scaled(size, 0.05f), 2.0f,
                                      ShapeStyle::Solid(FromBytes(18, 18, 18))),
                  0.5f, 0.36f);
            Place(image, Arc(size, 0.4f, true), 0.6f, 0.6f);
            break;
        }
        case Face::Wow:
            TwoEyes(image, size, 0.36f);
            Place(image, ArtKit::Circle(Scaled(size, 0.22f), ShapeStyle::Solid(kMouth)), 0.5f, 0.66f);
            break;
        case Face::Sad:
            TwoEyes(image, size);
            // The frown is the top of its ring, so the ring's centre sits low: at 0.74 with a
            // width of 0.4, the visible arc lies between 0.54 and 0.72.
            Place(image, Arc(size, 0.4f, false), 0.5f, 0.74f);
            Place(image,
                  ArtKit::Circle(Scaled(size, 0.1f),
                                 ShapeStyle::Gradient(FromBytes(129, 212, 250), FromBytes(3, 155, 229))),
                  0.3f, 0.55f);
            break;
        case Face::Angry: {
            // The eyes sit lower than on the other faces to leave room for the brows: the brows
            // end near 0.325 and the eyes begin near 0.375.
            TwoEyes(image, size, 0.44f);
            const Image brow =
                ArtKit::RoundedRect(Scaled(size, 0.2f), Scaled(size, 0.05f), 2.0f, ShapeStyle::Solid(kInk));
            Place(image, brow, 0.34f, 0.3f);
            Place(image, brow, 0.66f, 0.3f);
            Place(image, Arc(size, 0.36f, false), 0.5f, 0.76f);
            break;
        }
    }
    return image;
}

}  // namespace LudoClassic
