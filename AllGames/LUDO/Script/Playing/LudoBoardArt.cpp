/*
 * Draws the Ludo scene's pictures in code: the board, its frame, tokens, avatars, cards and small
 * icons. Shape helpers describe a figure as a signed distance and hand it to Paint, which blends
 * it into the image pixel by pixel. Later shapes cover earlier ones, so the order of calls inside
 * each picture is part of the drawing. Measures are mostly shares of the image or cell size, with
 * minimum widths that keep thin lines visible in small images. Board parts are laid out for colour
 * 0 and turned to the other seats.
 */
#include "LUDO/Script/Playing/LudoBoardArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/LudoArtPrelude.h"

namespace LudoClassic {

namespace {

using namespace LudoArtPrelude;

using G = LudoBoardGeometry;

const Color kTrackWhite = FromBytes(255, 253, 247);
const Color kGridLine = FromBytes(176, 170, 160);
const Color kBoardEdge = FromBytes(64, 52, 44);
const Color kStarGrey = FromBytes(190, 184, 174);
const Color kGold = FromBytes(255, 202, 40);
const Color kGoldDeep = FromBytes(245, 124, 0);

// Moves each channel towards white by a share from 0 to 1 and keeps the alpha: 0.4 lightened by
// 0.5 gives 0.7.
Color Lighter(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

// Scales each channel towards black and keeps the alpha: 0.8 darkened by 0.25 gives 0.6.
Color Darker(Color c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

// Unlike the two above, this blends the alpha as well, which lets a gradient fade out. The share
// is not clamped here, so callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints the pixels of a box of the image by a signed distance (negative
// inside), with a vertical gradient from `top` at `y0` to `bottom` at `y1`.
template <typename Sdf>
void Paint(Image& image, float x0, float y0, float x1, float y1, Color top, Color bottom, Sdf sdf) {
    // One extra pixel on each side leaves room for the soft edge, and the clamp to the image lets
    // a shape hang over its border. The upper bounds are exclusive: x from 10.4 to 20.2 visits
    // columns 9 to 21.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(image.Width(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(image.Height(), static_cast<int>(std::ceil(y1)) + 1);
    // A flat shape, such as a level line, has no height; the minimum of 1 avoids dividing by zero.
    const float span = std::max(1.0f, y1 - y0);
    for (int y = iy0; y < iy1; ++y) {
        // Distances are measured at pixel centres, hence the half.
        const float py = static_cast<float>(y) + 0.5f;
        const Color fill = Mix(top, bottom, std::clamp((py - y0) / span, 0.0f, 1.0f));
        for (int x = ix0; x < ix1; ++x) {
            // The distance becomes the share of the pixel that is covered, which smooths the edge.
            const float inside = SignedDistance::Coverage(sdf(static_cast<float>(x) + 0.5f, py));
            if (inside > 0.0f)
                image.Blend(x, y, fill, inside);
        }
    }
}

void RoundedBox(Image& image, Vec2 centre, float halfW, float halfH, float radius, Color top, Color bottom) {
    Paint(image, centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH, top, bottom,
          [&](float x, float y) { return SignedDistance::RoundedBox(x, y, centre, halfW, halfH, radius); });
}

// A band `width` wide just inside a rounded box's edge.
void RoundedOutline(Image& image, Vec2 centre, float halfW, float halfH, float radius, float width, Color colour) {
    Paint(image, centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH, colour, colour,
          [&](float x, float y) {
              const float d = SignedDistance::RoundedBox(x, y, centre, halfW, halfH, radius);
              // Folds the distance around the middle of the band. With a width of 4, a depth of 2
              // gives -2, the edge and a depth of 4 both give 0, and a depth of 5 gives 1, outside
              // again.
              return std::abs(d + width * 0.5f) - width * 0.5f;
          });
}

// Scales the point to a unit circle and multiplies back by the smaller radius. This is exact for a
// circle and an approximation otherwise: with radii 10 and 5, a point 12 out along the long axis
// gives 1, not 2. The sign stays right, so only the softness of the edge varies. Neither radius
// may be zero.
void Ellipse(Image& image, Vec2 centre, float rx, float ry, Color top, Color bottom) {
    Paint(image, centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, top, bottom, [&](float x, float y) {
        const float nx = (x - centre.x) / rx;
        const float ny = (y - centre.y) / ry;
        return (Length(nx, ny) - 1.0f) * std::min(rx, ry);
    });
}

void Disc(Image& image, Vec2 centre, float radius, Color top, Color bottom) {
    Ellipse(image, centre, radius, radius, top, bottom);
}

// The radius is the outer edge; the band grows inwards from it, so a ring as large as its image is
// not cut off.
void RingBand(Image& image, Vec2 centre, float radius, float width, Color colour) {
    Paint(image, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour, colour,
          [&](float x, float y) {
              const float d = Length(x - centre.x, y - centre.y) - radius;
              return std::abs(d + width * 0.5f) - width * 0.5f;
          });
}

// Finds the bounds of the points for Paint. They start inverted so that the first point sets them,
// and therefore the list must not be empty.
void Polygon(Image& image, const std::vector<Vec2>& poly, Color top, Color bottom) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& p : poly) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Paint(image, x0, y0, x1, y1, top, bottom, [&](float x, float y) { return SignedDistance::Polygon(poly, x, y); });
}

// Alternates outer and inner corners, starting with an outer one straight up, since y grows
// downwards. Five points give ten corners, 36 degrees apart. An inner radius close to the outer
// one gives blunt teeth instead of a star, which Gear uses.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points) {
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = static_cast<float>(i) * 3.14159265f / static_cast<float>(points) - 3.14159265f / 2.0f;
        poly.push_back({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
    return poly;
}

// Pixel geometry of the 15 x 15 board: continuous cell coordinates (column,
// row with row 0 at the bottom) to pixels (y down).
struct Grid {
    // Pixels per cell; it may be fractional, as the image size need not be a multiple of 15.
    float cell;
    // Flips the rows: with 40 pixels a cell, column 6 and row 6 give x 240 and y 360.
    Vec2 At(float column, float row) const { return {column * cell, (G::kBoardCells - row) * cell}; }
    // A cell is named by its lower left corner, so half a cell each way reaches its middle.
    Vec2 Centre(BoardCell c) const { return At(static_cast<float>(c.column) + 0.5f, static_cast<float>(c.row) + 0.5f); }
};

// A point of colour 0's quarter turned to `colour`'s (continuous coordinates).
Vec2 Turned(Vec2 cellPoint, int colour) {
    // Each pass is a quarter turn clockwise about the board's centre. The yard centre (3, 3)
    // becomes (3, 12), (12, 12) and (12, 3) for colours 1, 2 and 3.
    for (int q = 0; q < colour; ++q)
        cellPoint = {cellPoint.y, G::kBoardCells - cellPoint.x};
    return cellPoint;
}

// The whole image in a vertical gradient, row by row.
void FillRows(Image& image, Color top, Color bottom) {
    // Sets the pixels instead of blending, so whatever was there is replaced. The minimum of 1
    // below keeps an image one row high from dividing by zero.
    for (int y = 0; y < image.Height(); ++y) {
        const render::Rgba8 row =
            render::ToRgba8(Mix(top, bottom, static_cast<float>(y) / std::max(1, image.Height() - 1)));
        for (int x = 0; x < image.Width(); ++x)
            image.Set(x, y, row);
    }
}

// A line of two pixels round the image's edge.
void FrameEdges(Image& image, Color colour) {
    constexpr int kWidth = 2;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const bool edge = x < kWidth || y < kWidth || x >= image.Width() - kWidth || y >= image.Height() - kWidth;
            if (edge)
                image.Blend(x, y, colour, 1.0f);
        }
    }
}

// A yard is 6 cells wide, and the half size of 2.92 leaves a gap of 0.08 cell on each side. Only
// the centre is turned to the colour; the inside is laid out the same way in each yard.
void PaintYard(Image& image, const Grid& grid, int colour, Color tone) {
    const Vec2 centreCell = Turned({3.0f, 3.0f}, colour);
    const Vec2 centre = grid.At(centreCell.x, centreCell.y);
    const float half = grid.cell * 2.92f;
    RoundedBox(image, centre, half, half, grid.cell * 0.5f, Lighter(tone, 0.18f), Darker(tone, 0.12f));
    RoundedOutline(image, centre, half, half, grid.cell * 0.5f, std::max(1.0f, grid.cell * 0.05f),
                   WithAlpha(Darker(tone, 0.35f), 0.8f));
    // The inner court with a soft shadow at its top edge.
    const float court = grid.cell * 2.05f;
    // The shadow goes first and sits 0.04 cell higher than the court, so just a thin strip of it
    // shows above the court's top edge.
    RoundedBox(image, {centre.x, centre.y + grid.cell * 0.06f}, court, court, grid.cell * 0.45f,
               WithAlpha(render::kBlack, 0.22f), WithAlpha(render::kBlack, 0.22f));
    RoundedBox(image, {centre.x, centre.y + grid.cell * 0.1f}, court, court, grid.cell * 0.42f,
               FromBytes(255, 255, 255), FromBytes(238, 234, 226));
    // Spot 0 is upper left and spot 1 upper right; from index 2 on they fall in the lower row.
    for (int i = 0; i < G::kTokensPerSeat; ++i) {
        const float dx = (i % 2 == 0 ? -1.0f : 1.0f) * grid.cell * 1.0f;
        const float dy = (i < 2 ? -1.0f : 1.0f) * grid.cell * 1.0f;
        const Vec2 spot{centre.x + dx, centre.y + dy + grid.cell * 0.1f};
        Disc(image, spot, grid.cell * 0.62f, Darker(tone, 0.1f), Lighter(tone, 0.1f));
        // The inner disc sits slightly low, which leaves a rim of 0.21 cell at the top and 0.11 at
        // the bottom, so the spot looks sunken.
        Disc(image, {spot.x, spot.y + grid.cell * 0.05f}, grid.cell * 0.46f, Lighter(tone, 0.55f), Lighter(tone, 0.8f));
    }
}

void PaintTrackCell(Image& image, const Grid& grid, BoardCell cell, Color top, Color bottom) {
    const Vec2 centre = grid.Centre(cell);
    const float half = grid.cell * 0.5f;
    // The whole cell is filled with the line colour, then covered by a box 0.6 pixel smaller on
    // each side. Two neighbours together leave a line of about 1.2 pixels, whatever the cell size.
    RoundedBox(image, centre, half, half, 0.0f, kGridLine, kGridLine);
    RoundedBox(image, centre, half - 0.6f, half - 0.6f, grid.cell * 0.08f, top, bottom);
}

void PaintStar(Image& image, const Grid& grid, BoardCell cell, Color colour) {
    const Vec2 centre = grid.Centre(cell);
    // The same star in faint black, 0.6 pixel lower, serves as its shadow and must come before the
    // coloured one.
    Polygon(image, StarPoints({centre.x, centre.y + 0.6f}, grid.cell * 0.36f, grid.cell * 0.16f, 5),
            WithAlpha(render::kBlack, 0.18f), WithAlpha(render::kBlack, 0.18f));
    Polygon(image, StarPoints(centre, grid.cell * 0.36f, grid.cell * 0.16f, 5), Lighter(colour, 0.2f), colour);
}

// An arrow pointing up in colour 0's quarter, turned to `colour`'s.
void PaintEntryArrow(Image& image, const Grid& grid, int colour, Color tone) {
    // Points are in cell coordinates with y upwards, inside column 7 of row 0; the first is the
    // tip.
    const std::vector<Vec2> up = {{7.5f, 0.82f},  {7.83f, 0.48f}, {7.62f, 0.48f}, {7.62f, 0.16f},
                                  {7.38f, 0.16f}, {7.38f, 0.48f}, {7.17f, 0.48f}};
    std::vector<Vec2> poly;
    for (const Vec2& p : up) {
        // The turn works on cell coordinates, so it must come before the change to pixels. For
        // colour 1 the tip (7.5, 0.82) becomes (0.82, 7.5), and the arrow points right, towards
        // the centre.
        const Vec2 turned = Turned(p, colour);
        poly.push_back(grid.At(turned.x, turned.y));
    }
    Polygon(image, poly, Lighter(tone, 0.1f), Darker(tone, 0.15f));
}

// Fills the middle block of 3 by 3 cells with one triangle a seat. Colour 0's base runs from (6,
// 6) to (9, 6), the lower side, and the turns supply the other sides; all meet at the board's
// centre.
void PaintHomeTriangles(Image& image, const Grid& grid, const LudoBoardArt::SeatColours& colours) {
    const Vec2 middle = grid.At(7.5f, 7.5f);
    for (int colour = 0; colour < G::kSeats; ++colour) {
        const Vec2 a = Turned({6.0f, 6.0f}, colour);
        const Vec2 b = Turned({9.0f, 6.0f}, colour);
        const Color tone = colours[static_cast<std::size_t>(colour)];
        Polygon(image, {grid.At(a.x, a.y), grid.At(b.x, b.y), middle}, Lighter(tone, 0.15f), Darker(tone, 0.1f));
    }
    // Lines between the triangles and a gold star where the tokens finish.
    for (int colour = 0; colour < G::kSeats; ++colour) {
        // Turning one corner gives all four, so each pass draws one line from a corner to the
        // middle.
        const Vec2 corner = Turned({6.0f, 6.0f}, colour);
        const Vec2 c = grid.At(corner.x, corner.y);
        const float dx = middle.x - c.x;
        const float dy = middle.y - c.y;
        const float length = Length(dx, dy);
        Paint(image, std::min(c.x, middle.x), std::min(c.y, middle.y), std::max(c.x, middle.x), std::max(c.y, middle.y),
              WithAlpha(render::kWhite, 0.75f), WithAlpha(render::kWhite, 0.75f), [&](float x, float y) {
                  const float t = std::clamp(((x - c.x) * dx + (y - c.y) * dy) / (length * length), 0.0f, 1.0f);
                  return Length(x - c.x - dx * t, y - c.y - dy * t) - 0.7f;
              });
    }
    // Drawn after the lines, so it hides where they meet.
    Disc(image, middle, grid.cell * 0.62f, WithAlpha(render::kWhite, 0.95f), FromBytes(240, 236, 228));
    Polygon(image, StarPoints(middle, grid.cell * 0.48f, grid.cell * 0.21f, 5), kGold, kGoldDeep);
}

}  // namespace

// Works from the ground up: background, yards, white track, coloured boxes, middle, edge line. The
// white pass must come before the seats' boxes, as it would paint over the coloured start boxes
// and their stars.
Image LudoBoardArt::Board(int size, const SeatColours& colours) {
    Image board(size, size);
    const Grid grid{static_cast<float>(size) / static_cast<float>(G::kBoardCells)};
    FillRows(board, FromBytes(250, 246, 236), FromBytes(236, 230, 218));
    for (int colour = 0; colour < G::kSeats; ++colour)
        PaintYard(board, grid, colour, colours[static_cast<std::size_t>(colour)]);
    for (int box = 0; box < G::kSharedBoxCount; ++box)
        PaintTrackCell(board, grid, G::SharedBoxCell(box), kTrackWhite, FromBytes(244, 240, 232));
    for (int colour = 0; colour < G::kSeats; ++colour) {
        const Color tone = colours[static_cast<std::size_t>(colour)];
        // Stops before the home box, whose place is taken by the triangles. PathCell's result is
        // dereferenced unchecked, so each index used here must have a cell.
        for (int index = G::kFirstHomeColumnBox; index < G::kHomeBox; ++index)
            PaintTrackCell(board, grid, *G::PathCell(colour, index), Lighter(tone, 0.12f), Darker(tone, 0.06f));
        PaintTrackCell(board, grid, *G::PathCell(colour, G::kStartBox), Lighter(tone, 0.12f), Darker(tone, 0.06f));
        PaintStar(board, grid, *G::PathCell(colour, G::kStartBox), render::kWhite);
        PaintStar(board, grid, *G::PathCell(colour, G::kStarOffset), kStarGrey);
        PaintEntryArrow(board, grid, colour, tone);
    }
    PaintHomeTriangles(board, grid, colours);
    // Comes last, so that no yard or track cell covers the line.
    FrameEdges(board, kBoardEdge);
    return board;
}

// The border is added on both sides: a board of 600 with a border of 20 gives 640, with corners of
// radius 32 and an outline of 3.6. The shape is filled all over, so the board has to be drawn on
// top of it.
Image LudoBoardArt::BoardFrame(int boardSize, int border) {
    const int size = boardSize + border * 2;
    return ArtKit::RoundedRect(size, size, border * 1.6f,
                               ShapeStyle::Gradient(FromBytes(121, 85, 61), FromBytes(78, 52, 36))
                                   .WithOutline(FromBytes(190, 150, 110), std::max(1.0f, border * 0.18f)));
}

Image LudoBoardArt::SoftSquareShadow(int size) {
    const int inner = size / 2;
    return ArtKit::SoftShadow(ArtKit::RoundedRect(inner, inner, inner * 0.08f, ShapeStyle::Solid(render::kBlack)),
                              size / 4, FromBytes(0, 0, 0, 170));
}

Image LudoBoardArt::Token(int width, int height, Color colour) {
    Image token(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float cx = w / 2.0f;
    // Shadow on the box, the base, the neck and the round head with its shine.
    Ellipse(token, {cx, h * 0.9f}, w * 0.4f, h * 0.08f, WithAlpha(render::kBlack, 0.35f),
            WithAlpha(render::kBlack, 0.35f));
    // The darker, larger ellipse is the side of the base; the lighter one above it is its upper
    // face.
    Ellipse(token, {cx, h * 0.8f}, w * 0.44f, h * 0.13f, Darker(colour, 0.25f), Darker(colour, 0.45f));
    Ellipse(token, {cx, h * 0.77f}, w * 0.4f, h * 0.1f, Lighter(colour, 0.1f), Darker(colour, 0.2f));
    // The neck widens downwards and ends at the middle of the upper face, so it seems to stand on
    // it.
    Polygon(token,
            {{cx - w * 0.15f, h * 0.4f},
             {cx + w * 0.15f, h * 0.4f},
             {cx + w * 0.3f, h * 0.77f},
             {cx - w * 0.3f, h * 0.77f}},
            Darker(colour, 0.05f), Darker(colour, 0.3f));
    const Vec2 head{cx, h * 0.34f};
    const float radius = w * 0.34f;
    // A slightly larger white disc behind the head leaves a rim at least 1 pixel wide.
    Disc(token, head, radius + std::max(1.0f, w * 0.05f), render::kWhite, FromBytes(225, 225, 225));
    Disc(token, head, radius, Lighter(colour, 0.35f), Darker(colour, 0.15f));
    Ellipse(token, {head.x - radius * 0.3f, head.y - radius * 0.38f}, radius * 0.42f, radius * 0.26f,
            WithAlpha(render::kWhite, 0.75f), WithAlpha(render::kWhite, 0.25f));
    return token;
}

// Starts from a fully transparent image, then lays a faint gold disc under a solid gold band. At
// size 100 the band runs from radius 39 to 46, inside the disc's edge at 50.
Image LudoBoardArt::TokenHighlight(int size) {
    Image glow = ArtKit::RadialGradient(size, WithAlpha(render::kWhite, 0.0f), WithAlpha(render::kWhite, 0.0f));
    const float r = size / 2.0f;
    Disc(glow, {r, r}, r, WithAlpha(kGold, 0.35f), WithAlpha(kGold, 0.35f));
    RingBand(glow, {r, r}, r * 0.92f, std::max(1.5f, r * 0.14f), kGold);
    return glow;
}

Image LudoBoardArt::DefaultAvatar(int size, Color colour) {
    Image avatar(size, size);
    const float r = size / 2.0f;
    Disc(avatar, {r, r}, r, Lighter(colour, 0.25f), Darker(colour, 0.3f));
    const Color figure = WithAlpha(render::kWhite, 0.88f);
    // The head ends at 1.12 of the radius and the shoulders start at 1.18, which leaves a narrow
    // gap as a neck.
    Disc(avatar, {r, r * 0.78f}, r * 0.34f, figure, figure);
    // Shoulders: the part of a wide ellipse that lies inside the avatar's circle.
    Paint(avatar, 0.0f, r, static_cast<float>(size), static_cast<float>(size), figure, figure, [&](float x, float y) {
        const float shoulders = (Length((x - r) / (r * 0.66f), (y - r * 1.78f) / (r * 0.6f)) - 1.0f) * r * 0.6f;
        const float inside = Length(x - r, y - r) - r;
        // The larger of two distances is negative only where both are, so this keeps the overlap
        // of ellipse and circle.
        return std::max(shoulders, inside);
    });
    return avatar;
}

// The coloured band covers the outer 16 percent of the radius. One thin white line follows its
// outer edge and the other, from 0.81 to 0.85, lies across its inner edge. The order keeps both
// lines on top of the colour.
Image LudoBoardArt::AvatarFrame(int size, Color colour) {
    Image frame(size, size);
    const float r = size / 2.0f;
    RingBand(frame, {r, r}, r, r * 0.16f, Lighter(colour, 0.1f));
    RingBand(frame, {r, r}, r, std::max(1.0f, r * 0.04f), WithAlpha(render::kWhite, 0.8f));
    RingBand(frame, {r, r}, r * 0.85f, std::max(1.0f, r * 0.04f), WithAlpha(render::kWhite, 0.9f));
    return frame;
}

// The sheen lies between 6 and 34 percent of the height and fades to nothing at its lower end. The
// shadow is added last, from the finished card.
Image LudoBoardArt::SeatCard(int width, int height, Color colour) {
    Image card = ArtKit::RoundedRect(
        width, height, height * 0.28f,
        ShapeStyle::Gradient(FromBytes(52, 40, 96, 235), FromBytes(28, 20, 60, 235)).WithOutline(colour, 2.5f));
    // A soft sheen along the top of the card.
    RoundedBox(card, {width / 2.0f, height * 0.2f}, width * 0.46f, height * 0.14f, height * 0.12f,
               WithAlpha(render::kWhite, 0.1f), WithAlpha(render::kWhite, 0.0f));
    return ArtKit::WithShadow(card, 6, 0, 4, FromBytes(0, 0, 0, 120));
}

// The outline is 4 percent of the size but at least 1.5 pixels: a tile of 50 gets 2, and tiles
// under 37.5 get the minimum.
Image LudoBoardArt::DiceTile(int size, Color colour) {
    Image tile = ArtKit::RoundedRect(size, size, size * 0.22f,
                                     ShapeStyle::Gradient(Lighter(colour, 0.25f), Darker(colour, 0.25f))
                                         .WithOutline(WithAlpha(render::kWhite, 0.85f), std::max(1.5f, size * 0.04f)));
    return ArtKit::WithShadow(tile, 4, 0, 3, FromBytes(0, 0, 0, 110));
}

// The ring's width has a minimum too, so a very small mark keeps a visible line.
Image LudoBoardArt::MissMark(int size) {
    return ArtKit::Ring(size, std::max(1.5f, size * 0.16f), ShapeStyle::Solid(WithAlpha(render::kWhite, 0.75f)));
}

namespace {

// Two bars crossing at the centre, `halfLength` from the middle to each end.
void Cross(Image& image, float size, float halfLength, float halfWidth, Color colour) {
    // Each pass measures along axes turned by 45 degrees, u across the bar and v along it, and
    // flipping s gives the other diagonal. The factor 0.7071 keeps the lengths in pixels. The bars
    // are blended one after the other, so a translucent colour would look denser where they cross.
    const float r = size / 2.0f;
    for (int diagonal = 0; diagonal < 2; ++diagonal) {
        const float s = diagonal == 0 ? 1.0f : -1.0f;
        Paint(image, 0.0f, 0.0f, size, size, colour, colour, [&](float x, float y) {
            const float u = ((x - r) + s * (y - r)) * 0.7071f;
            const float v = ((x - r) - s * (y - r)) * 0.7071f;
            // The larger of the two limits gives a bar with square ends.
            return std::max(std::abs(u) - halfWidth, std::abs(v) - halfLength);
        });
    }
}

}  // namespace

// At size 40 each bar reaches 10 pixels from the middle and is 4 wide, well inside the dark
// circle.
Image LudoBoardArt::LeftMark(int size) {
    Image mark = ArtKit::Circle(size, ShapeStyle::Solid(FromBytes(20, 16, 30, 190)));
    Cross(mark, static_cast<float>(size), size * 0.25f, size * 0.05f, FromBytes(239, 83, 80));
    return mark;
}

// Here the cross is measured from the radius, not the size: the bars are as long as LeftMark's but
// somewhat thicker.
Image LudoBoardArt::MissCross(int size) {
    Image mark(size, size);
    const float r = size / 2.0f;
    Disc(mark, {r, r}, r * 0.96f, FromBytes(255, 110, 100), FromBytes(198, 40, 40));
    Cross(mark, static_cast<float>(size), r * 0.5f, r * 0.13f, render::kWhite);
    return mark;
}

// The rim shares its outer radius with the disc, so it covers the disc's edge instead of adding to
// it.
Image LudoBoardArt::ExtraTimeBadge(int size) {
    Image badge(size, size);
    const float r = size / 2.0f;
    Disc(badge, {r, r}, r * 0.96f, FromBytes(255, 112, 67), FromBytes(211, 47, 47));
    RingBand(badge, {r, r}, r * 0.96f, std::max(1.5f, r * 0.1f), render::kWhite);
    // The watch: its face, the crown on top and the hand at a quarter past.
    const Vec2 face{r, r * 1.1f};
    // The face is centred below the middle to make room for the crown: its top is at 0.6 of the
    // radius, and the crown spans 0.34 to 0.5.
    RingBand(badge, face, r * 0.5f, std::max(1.5f, r * 0.12f), render::kWhite);
    RoundedBox(badge, {r, r * 0.42f}, r * 0.14f, r * 0.08f, r * 0.04f, render::kWhite, render::kWhite);
    // Both hands run 0.03 of the radius past the face's centre, so they join without a notch. The
    // longer one reaches 0.37, just short of the ring's inner edge at 0.38.
    RoundedBox(badge, {face.x, face.y - r * 0.17f}, r * 0.05f, r * 0.2f, r * 0.05f, render::kWhite, render::kWhite);
    RoundedBox(badge, {face.x + r * 0.14f, face.y}, r * 0.17f, r * 0.05f, r * 0.05f, render::kWhite, render::kWhite);
    return badge;
}

// A five-pointed star reaches less far below its centre than above it, so it is placed a little
// under the middle to look centred.
Image LudoBoardArt::Logo(int size, Color colour) {
    Image logo(size, size);
    const float r = size / 2.0f;
    Disc(logo, {r, r}, r * 0.92f, WithAlpha(Lighter(colour, 0.3f), 0.35f), WithAlpha(colour, 0.2f));
    Polygon(logo, StarPoints({r, r * 1.04f}, r * 0.7f, r * 0.3f, 5), kGold, kGoldDeep);
    return logo;
}

Image LudoBoardArt::SignalBars(int size) {
    Image bars(size, size);
    // Nine units across hold four bars. At size 90 a unit is 10: the bars are 14 wide, centred at
    // 15, 35, 55 and 75, and 20, 40, 60 and 80 high.
    const float unit = size / 9.0f;
    for (int i = 0; i < 4; ++i) {
        const float height = unit * (2.0f + i * 2.0f);
        // The centre is worked out from the bar's height, so that all bars stand on one line half
        // a unit above the lower edge.
        const Vec2 centre{unit * (1.5f + i * 2.0f), size - unit * 0.5f - height / 2.0f};
        RoundedBox(bars, centre, unit * 0.7f, height / 2.0f, unit * 0.4f, render::kWhite, render::kWhite);
    }
    return bars;
}

Image LudoBoardArt::Gear(int size) {
    Image gear(size, size);
    const float r = size / 2.0f;
    // Eight blunt teeth come from a star whose inner radius is close to its outer one; the disc
    // after it evens out the body.
    Polygon(gear, StarPoints({r, r}, r * 0.98f, r * 0.78f, 8), render::kWhite, FromBytes(225, 225, 235));
    Disc(gear, {r, r}, r * 0.72f, render::kWhite, FromBytes(225, 225, 235));
    // The hole is painted in a dark colour, not cut out, so what lies behind the gear does not
    // show through it.
    Disc(gear, {r, r}, r * 0.3f, FromBytes(70, 56, 120), FromBytes(50, 40, 90));
    return gear;
}

}  // namespace LudoClassic
