#pragma once
// The board's enumerations: the four colours, the kinds of box and the side on
// which a box's token popup opens.

namespace LudoClassic {

// The colours in their seat order; the board gives colour k to board slot k
// (slot 0 the local player's corner at the bottom left, then clockwise).
enum class COLOR : int { red = 0, green = 1, blue = 3, yellow = 2 };

// A star box is a safe box.
enum class BoxType : int { None = 0, Star = 1 };

// A per-box attribute of the scene; no behaviour reads it.
enum class TokenPopupPositions : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace LudoClassic
