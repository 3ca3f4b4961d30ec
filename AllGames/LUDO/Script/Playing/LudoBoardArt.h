#pragma once
// The Ludo scene's pictures, drawn with the art kit at the size they show on
// a 540 x 960 screen: the board with its yards, track, home columns, arrows,
// star boxes and home triangle; glossy tokens; the seat panels' avatar,
// frames and marks. Sizes are in pixels.

#include <array>

#include "engine/Color.h"
#include "engine/render/Image.h"

namespace LudoClassic {

class LudoBoardArt {
public:
    // Colours of the board slots 0 to 3 (the COLOR order).
    using SeatColours = std::array<engine::Color, 4>;

    // The whole board, `size` pixels square: 15 x 15 cells.
    static engine::render::Image Board(int size, const SeatColours& colours);
    // The frame around the board, larger than it by `border` pixels a side.
    static engine::render::Image BoardFrame(int boardSize, int border);
    // A soft dark square fading to its edges, the shadow of the board.
    static engine::render::Image SoftSquareShadow(int size);
    // A token standing on its base, taller than wide.
    static engine::render::Image Token(int width, int height, engine::Color colour);
    // The glowing ring under a token that may move.
    static engine::render::Image TokenHighlight(int size);
    // A player without a picture: a light silhouette on the seat's colour.
    static engine::render::Image DefaultAvatar(int size, engine::Color colour);
    // The frame round an avatar, in the seat's colour.
    static engine::render::Image AvatarFrame(int size, engine::Color colour);
    // A seat panel's card.
    static engine::render::Image SeatCard(int width, int height, engine::Color colour);
    // A tile holding the seat's dice or number.
    static engine::render::Image DiceTile(int size, engine::Color colour);
    // The mark of a missed turn: hollow until it is spent.
    static engine::render::Image MissMark(int size);
    // Laid over an avatar when its player left the table.
    static engine::render::Image LeftMark(int size);
    // A missed turn: a white cross on a red round, drawn into a mark's slot.
    static engine::render::Image MissCross(int size);
    // Extra time: a stopwatch on a red round, beside the avatar.
    static engine::render::Image ExtraTimeBadge(int size);
    // The game's emblem, shown in a seat's dice tile while it waits.
    static engine::render::Image Logo(int size, engine::Color colour);
    // Signal bars of the network indicator, tinted by the latency band.
    static engine::render::Image SignalBars(int size);
    static engine::render::Image Gear(int size);
};

}  // namespace LudoClassic
