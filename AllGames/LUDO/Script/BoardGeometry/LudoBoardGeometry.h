#pragma once
// The Ludo board's geometry, the one definition that the Ludo scene and the
// reference server both build on, so that they can never disagree about which
// box is which.
//
// Every colour walks 57 boxes: box 0 is its start box, boxes 0 to 50 go once
// round the 52 shared boxes, 51 to 55 are its own home column and 56 is home.
// Colour c starts on shared box 13 * c, so one shared box has a different path
// index for each colour. The start boxes and the star boxes eight boxes after
// them are safe: nobody is captured there.
//
// Where the boxes lie: the standard cross-shaped board of 15 x 15 cells
// (column 0 on the left, row 0 at the bottom). Colour 0 has the bottom-left
// yard and starts on cell (6, 1), walking up and then clockwise; every other
// colour's path is colour 0's turned a quarter clockwise per colour, so its
// yard is the next corner clockwise. The server seats seat s on colour s; the
// scene turns the board so that the local seat sits on colour 0's corner.
//
// Depends on nothing but the standard library.

#include <array>
#include <optional>

namespace LudoClassic {

// A cell of the 15 x 15 board.
struct BoardCell {
    int column = 0;
    int row = 0;

    friend constexpr bool operator==(const BoardCell&, const BoardCell&) = default;
};

class LudoBoardGeometry {
public:
    static constexpr int kSeats = 4;
    static constexpr int kTokensPerSeat = 4;
    static constexpr int kYard = -1;  // CLASSIC tokens wait here for a 6
    static constexpr int kStartBox = 0;
    static constexpr int kLastSharedBox = 50;
    static constexpr int kFirstHomeColumnBox = 51;
    static constexpr int kHomeBox = 56;
    static constexpr int kPathLength = kHomeBox + 1;
    static constexpr int kSharedBoxCount = 52;
    static constexpr int kBoxesBetweenStarts = 13;
    static constexpr int kStarOffset = 8;
    static constexpr int kBoardCells = 15;
    static constexpr BoardCell kCentre{7, 7};

    // The shared box under a colour's path index, or nothing for the yard,
    // the home column and home.
    static constexpr std::optional<int> SharedBox(int colour, int pathIndex) {
        if (pathIndex < kStartBox || pathIndex > kLastSharedBox)
            return std::nullopt;
        return (colour * kBoxesBetweenStarts + pathIndex) % kSharedBoxCount;
    }

    static constexpr bool IsSafe(int colour, int pathIndex) {
        const auto box = SharedBox(colour, pathIndex);
        if (!box)
            return true;  // nobody else can stand in the yard, a home column or home
        return IsSafeSharedBox(*box);
    }

    static constexpr bool IsSafeSharedBox(int sharedBox) {
        const int offset = sharedBox % kBoxesBetweenStarts;
        return offset == kStartBox || offset == kStarOffset;
    }

    static constexpr bool IsHomeColumn(int pathIndex) {
        return pathIndex >= kFirstHomeColumnBox && pathIndex < kHomeBox;
    }

    // The cell of a shared box.
    static constexpr BoardCell SharedBoxCell(int sharedBox) {
        const int box = ((sharedBox % kSharedBoxCount) + kSharedBoxCount) % kSharedBoxCount;
        return TurnedClockwise(kFirstQuarter[box % kBoxesBetweenStarts], box / kBoxesBetweenStarts);
    }

    // The cell of a box of a colour's path (0 to 56); the yard has no cell.
    static constexpr std::optional<BoardCell> PathCell(int colour, int pathIndex) {
        if (const auto shared = SharedBox(colour, pathIndex))
            return SharedBoxCell(*shared);
        if (IsHomeColumn(pathIndex))
            return TurnedClockwise({kCentre.column, pathIndex - kLastSharedBox}, colour);
        if (pathIndex == kHomeBox)
            return kCentre;
        return std::nullopt;
    }

    // A cell turned a quarter clockwise about the centre, `quarters` times.
    static constexpr BoardCell TurnedClockwise(BoardCell cell, int quarters) {
        for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q)
            cell = {cell.row, kBoardCells - 1 - cell.column};
        return cell;
    }

private:
    // Colour 0's first thirteen shared boxes: up the left lane of the bottom
    // arm, left along the lower lane of the left arm, and up its outer end.
    static constexpr std::array<BoardCell, kBoxesBetweenStarts> kFirstQuarter = {{
        {6, 1},
        {6, 2},
        {6, 3},
        {6, 4},
        {6, 5},
        {5, 6},
        {4, 6},
        {3, 6},
        {2, 6},
        {1, 6},
        {0, 6},
        {0, 7},
        {0, 8},
    }};
};

}  // namespace LudoClassic
