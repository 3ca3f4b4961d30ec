/*
 * Walks the board geometry box by box and compares what it returns with the rules of the standard
 * cross-shaped board. The first test follows each colour's whole path, the second ties path
 * indices to shared boxes through a map from cell to box, and the third compares turned boxes with
 * cells written out by hand. Cells go through Key to become ordered pairs, because BoardCell has
 * equality but no ordering for std::set and std::map.
 */
#include "BoardGeometry/LudoBoardGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace LudoClassic {
namespace {

using G = LudoBoardGeometry;

std::pair<int, int> Key(BoardCell cell) { return {cell.column, cell.row}; }

// The centre is the 3 x 3 block of columns 6 to 8 and rows 6 to 8, so (6, 5) is outside it and (6,
// 6) inside.
bool InCentre(BoardCell cell) { return std::abs(cell.column - 7) <= 1 && std::abs(cell.row - 7) <= 1; }

// The four corner yards are 6 x 6 cells; the track and home columns lie on the cross between them.
bool InYard(BoardCell cell) {
    // Both coordinates must lie outside the middle band 6 to 8: (5, 5) is yard, while (5, 6) is on
    // the left arm.
    const bool sideColumn = cell.column <= 5 || cell.column >= 9;
    const bool sideRow = cell.row <= 5 || cell.row >= 9;
    return sideColumn && sideRow;
}

TEST(LudoBoardGeometry, EveryColourWalksFiftySevenDistinctNeighbouringBoxes) {
    for (int colour = 0; colour < G::kSeats; ++colour) {
        std::set<std::pair<int, int>> seen;
        for (int index = G::kStartBox; index <= G::kHomeBox; ++index) {
            const auto cell = G::PathCell(colour, index);
            // This has to be an ASSERT, because the lines below dereference the cell.
            ASSERT_TRUE(cell) << colour << "/" << index;
            EXPECT_FALSE(InYard(*cell)) << colour << "/" << index;
            EXPECT_TRUE(seen.insert(Key(*cell)).second) << colour << "/" << index << " visited twice";
            if (index == G::kStartBox)
                continue;
            const auto previous = *G::PathCell(colour, index - 1);
            // The larger axis difference counts a diagonal as one step, which the inner corners
            // need: colour 0 goes from (6, 5) to (5, 6). The final move from (7, 5) to (7, 7)
            // gives 2.
            const int step = std::max(std::abs(cell->column - previous.column), std::abs(cell->row - previous.row));
            // The last step leaves the home column for the centre cell, over the home triangle's edge.
            EXPECT_EQ(step, index == G::kHomeBox ? 2 : 1) << colour << "/" << index;
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(G::kPathLength));
        EXPECT_FALSE(G::PathCell(colour, G::kYard));
        EXPECT_FALSE(G::PathCell(colour, G::kHomeBox + 1));
    }
}

TEST(LudoBoardGeometry, OneCellPerSharedBoxAndEveryColourSeesTheSameCells) {
    std::map<std::pair<int, int>, int> boxOfCell;
    for (int box = 0; box < G::kSharedBoxCount; ++box) {
        const BoardCell cell = G::SharedBoxCell(box);
        EXPECT_FALSE(InCentre(cell)) << box;
        EXPECT_TRUE(boxOfCell.emplace(Key(cell), box).second) << "shared box " << box << " reuses a cell";
    }
    for (int colour = 0; colour < G::kSeats; ++colour) {
        for (int index = G::kStartBox; index <= G::kLastSharedBox; ++index) {
            // The indices wrap round the ring: colour 1 at index 39 is (13 + 39) % 52 = 0, so it
            // must find colour 0's start cell (6, 1).
            const auto it = boxOfCell.find(Key(*G::PathCell(colour, index)));
            ASSERT_NE(it, boxOfCell.end()) << colour << "/" << index;
            EXPECT_EQ(it->second, G::SharedBox(colour, index)) << colour << "/" << index;
        }
    }
}

TEST(LudoBoardGeometry, StartsStarsAndHomeColumns) {
    // Each row is the one before turned a quarter, (column, row) becoming (row, 14 - column):
    // start (6, 1) gives (1, 8).
    const struct {
        int colour;
        BoardCell start;
        BoardCell star;
        BoardCell columnEntry;  // box 51
    } cases[] = {
        {0, {6, 1}, {2, 6}, {7, 1}},
        {1, {1, 8}, {6, 12}, {1, 7}},
        {2, {8, 13}, {12, 8}, {7, 13}},
        {3, {13, 6}, {8, 2}, {13, 7}},
    };
    // Four quarters with safe offsets 0 and 8 make eight.
    int safeShared = 0;
    for (int box = 0; box < G::kSharedBoxCount; ++box)
        safeShared += G::IsSafeSharedBox(box) ? 1 : 0;
    EXPECT_EQ(safeShared, 8);
    for (const auto& c : cases) {
        EXPECT_EQ(G::PathCell(c.colour, 0), c.start) << c.colour;
        EXPECT_EQ(G::PathCell(c.colour, G::kStarOffset), c.star) << c.colour;
        EXPECT_EQ(G::PathCell(c.colour, G::kFirstHomeColumnBox), c.columnEntry) << c.colour;
        EXPECT_TRUE(G::IsSafe(c.colour, 0));
        EXPECT_TRUE(G::IsSafe(c.colour, G::kStarOffset));
        EXPECT_FALSE(G::IsSafe(c.colour, 1));
        // Colour 0's box 50 has offset 50 % 13 = 11, so it is an ordinary box.
        EXPECT_FALSE(G::IsSafe(c.colour, G::kLastSharedBox));
        // The home column belongs to its colour alone.
        for (int index = G::kFirstHomeColumnBox; index < G::kHomeBox; ++index) {
            EXPECT_TRUE(G::IsHomeColumn(index));
            for (int other = 0; other < G::kSeats; ++other) {
                for (int otherIndex = 0; otherIndex <= G::kLastSharedBox; ++otherIndex)
                    EXPECT_NE(G::PathCell(other, otherIndex), G::PathCell(c.colour, index));
            }
        }
        EXPECT_EQ(G::PathCell(c.colour, G::kHomeBox), G::kCentre);
    }
    EXPECT_FALSE(G::IsHomeColumn(G::kLastSharedBox));
    EXPECT_FALSE(G::IsHomeColumn(G::kHomeBox));
}

}  // namespace
}  // namespace LudoClassic
