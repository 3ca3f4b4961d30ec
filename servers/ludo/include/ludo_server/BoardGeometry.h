#pragma once
// Where the boxes of each colour's path lie on the shared board.
//
// Every colour walks 57 boxes: box 0 is its start box, boxes 0 to 50 go once
// round the 52 shared boxes, 51 to 55 are its own home column and 56 is home.
// Seat s plays colour s, whose start box is shared box 13 * s, so the same
// shared box has a different path index for each colour. The start boxes and
// the star boxes eight boxes after them are safe: nobody is captured there.

#include <optional>

namespace ludo_server {

class BoardGeometry {
public:
    static constexpr int kSeats = 4;
    static constexpr int kTokensPerSeat = 4;
    static constexpr int kYard = -1;  // CLASSIC tokens wait here for a 6
    static constexpr int kStartBox = 0;
    static constexpr int kLastSharedBox = 50;
    static constexpr int kHomeBox = 56;
    static constexpr int kSharedBoxCount = 52;
    static constexpr int kBoxesBetweenStarts = 13;
    static constexpr int kStarOffset = 8;

    // The shared box under a colour's path index, or nothing for the yard,
    // the home column and home.
    static std::optional<int> SharedBox(int seat, int pathIndex);

    static bool IsSafe(int seat, int pathIndex);
};

}  // namespace ludo_server
