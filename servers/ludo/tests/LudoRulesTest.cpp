/*
 * Checks the board's arithmetic without a server: how a seat's own path index maps to shared
 * boxes, where a value takes a token, whom it captures and how a number list is dealt. A move is
 * worked out by Preview and then carried out on the board by Apply, and the capture test compares
 * both results. Positions are path indexes counted from the owner's start, so the same number
 * means different boxes for different seats.
 */
#include "ludo_server/LudoRules.h"

#include <gtest/gtest.h>

#include <random>

#include "ludo_server/NumberList.h"

namespace ludo_server {
namespace {

constexpr int kYard = BoardGeometry::kYard;
// Passed to Preview as the seats in play; a token of a seat missing from that list is not
// captured.
const std::vector<int> kEveryone = {0, 1, 2, 3};

// The starts lie 13 boxes apart on a ring of 52, so up to index 50 the shared box is (index + 13 *
// seat) mod 52: seat 1's 47 gives 60 - 52 = 8. From 51 on a seat is in its own home column, with
// home at 56, and there is no shared box.
TEST(BoardGeometry, SharedBoxesAreTheSameBoxSeenFromEachStart) {
    const struct {
        int seat;
        int pathIndex;
        std::optional<int> shared;
        bool safe;
    } cases[] = {
        {0, 0, 0, true},
        {1, 0, 13, true},
        {2, 0, 26, true},
        {3, 0, 39, true},  // start boxes
        {0, 8, 8, true},
        {1, 47, 8, true},
        {2, 34, 8, true},
        {3, 21, 8, true},  // one star, four names
        {0, 13, 13, true},
        {3, 26, 13, true},  // another colour's start
        {0, 20, 20, false},
        {1, 7, 20, false},
        {3, 50, 37, false},  // plain boxes
        {0, 51, std::nullopt, true},
        {2, 55, std::nullopt, true},  // home column
        {1, 56, std::nullopt, true},
        {0, kYard, std::nullopt, true},  // home, yard
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardGeometry::SharedBox(c.seat, c.pathIndex), c.shared) << c.seat << "/" << c.pathIndex;
        EXPECT_EQ(BoardGeometry::IsSafe(c.seat, c.pathIndex), c.safe) << c.seat << "/" << c.pathIndex;
    }
}

TEST(LudoRules, DestinationsByVariant) {
    const struct {
        LudoVariant variant;
        int from;
        int value;
        // Empty when the token may not move: a value of 0, a count past 56, a token already home,
        // or a yard token without a 6 in CLASSIC.
        std::optional<int> to;
    } cases[] = {
        {LudoVariant::Number, 0, 5, 5},
        {LudoVariant::Dice, 12, 6, 18},
        {LudoVariant::Number, 50, 6, 56},            // exactly home
        {LudoVariant::Number, 50, 7, std::nullopt},  // past home
        {LudoVariant::Classic, 51, 5, 56},
        {LudoVariant::Classic, 51, 6, std::nullopt},
        {LudoVariant::Classic, 55, 1, 56},
        {LudoVariant::Dice, 56, 1, std::nullopt},  // home tokens are done
        {LudoVariant::Classic, kYard, 6, 0},       // a 6 brings a token out, onto the start box
        {LudoVariant::Classic, kYard, 5, std::nullopt},
        {LudoVariant::Classic, kYard, 1, std::nullopt},
        {LudoVariant::Dice, kYard, 6, std::nullopt},  // only CLASSIC has a yard
        {LudoVariant::Dice, 3, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LudoRules::Destination(c.variant, c.from, c.value), c.to)
            << VariantName(c.variant) << " " << c.from << "+" << c.value;
    }
}

TEST(LudoRules, TokensStartOnTheStartBoxOrInTheYard) {
    EXPECT_EQ(BoardState(LudoVariant::Number).Tokens(2), (BoardState::SeatTokens{0, 0, 0, 0}));
    EXPECT_EQ(BoardState(LudoVariant::Dice).Tokens(0), (BoardState::SeatTokens{0, 0, 0, 0}));
    EXPECT_EQ(BoardState(LudoVariant::Classic).Tokens(3), (BoardState::SeatTokens{kYard, kYard, kYard, kYard}));

    BoardState classic(LudoVariant::Classic);
    // The other three tokens stay in the yard, so a 3 moves just token 2, while a 6 also lets the
    // others out.
    classic.SetPosition(1, 2, 30);
    EXPECT_EQ(LudoRules::MovableTokens(classic, LudoVariant::Classic, 1, 3), std::vector<int>{2});
    EXPECT_EQ(LudoRules::MovableTokens(classic, LudoVariant::Classic, 1, 6), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(LudoRules::MovableTokens(classic, LudoVariant::Classic, 0, 5).empty());
    // Token indexes run from 0 to 3; the values just outside are answered with false.
    EXPECT_FALSE(LudoRules::CanMove(classic, LudoVariant::Classic, 1, 4, 3));
    EXPECT_FALSE(LudoRules::CanMove(classic, LudoVariant::Classic, 1, -1, 3));
}

TEST(LudoRules, CapturesOnlyOnPlainSharedBoxes) {
    // Seat 1 at its 7 stands on shared box 20, which seat 0 reaches with 14 + 6. Across the wrap,
    // seat 3 at its 20 stands on 39 + 20 - 52 = 7, reached with 1 + 6.
    const struct {
        std::string name;
        LudoVariant variant;
        int moverFrom;
        int value;
        int victimSeat;
        int victimAt;  // the victim's own path index
        // Equal numbers are not enough for a capture: seat 0's 45 + 6 = 51 is in its home column,
        // while seat 1's 38 is shared box 51, so the two tokens never meet.
        bool captured;
        int victimBackTo;
    } cases[] = {
        {"plain box, NUMBER", LudoVariant::Number, 14, 6, 1, 7, true, 0},
        {"plain box, DICE", LudoVariant::Dice, 18, 2, 1, 7, true, 0},
        {"plain box, CLASSIC goes to the yard", LudoVariant::Classic, 18, 2, 1, 7, true, kYard},
        {"across the board's wrap", LudoVariant::Dice, 1, 6, 3, 20, true, 0},  // shared 7
        {"star box is safe", LudoVariant::Dice, 3, 5, 1, 47, false, 0},
        {"another colour's start box is safe", LudoVariant::Dice, 10, 3, 1, 0, false, 0},
        {"a token passed over is not captured", LudoVariant::Dice, 14, 6, 1, 6, false, 0},
        {"home column cannot be reached by others", LudoVariant::Dice, 45, 6, 1, 38, false, 0},
        {"own tokens are never captured", LudoVariant::Dice, 14, 6, 0, 20, false, 0},
    };
    for (const auto& c : cases) {
        BoardState board(c.variant);
        board.SetPosition(0, 1, c.moverFrom);
        // Differs from the mover's token 1, so a capture that reported the mover's index would
        // fail. When the victim is seat 0 itself, this is a second token of the same seat.
        const int victimToken = c.victimSeat == 0 ? 3 : 2;
        board.SetPosition(c.victimSeat, victimToken, c.victimAt);
        const auto move = LudoRules::Preview(board, c.variant, kEveryone, 0, 1, c.value);
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(move->capture.has_value(), c.captured) << c.name;
        LudoRules::Apply(board, *move);
        EXPECT_EQ(board.Position(0, 1), c.moverFrom + c.value) << c.name;
        if (c.captured) {
            EXPECT_EQ(move->capture->seat, c.victimSeat) << c.name;
            EXPECT_EQ(move->capture->token, victimToken) << c.name;
            EXPECT_EQ(move->capture->from, c.victimAt) << c.name;
            EXPECT_EQ(board.Position(c.victimSeat, victimToken), c.victimBackTo) << c.name;
        } else {
            EXPECT_EQ(board.Position(c.victimSeat, victimToken), c.victimAt) << c.name;
        }
    }
}

TEST(LudoRules, SeatsThatLeftCannotBeCaptured) {
    BoardState board(LudoVariant::Dice);
    board.SetPosition(0, 0, 14);
    board.SetPosition(1, 0, 7);
    // 14 + 6 meets seat 1's token on shared box 20, as in the capture rows, but the seats in play
    // are 0 and 2.
    const auto move = LudoRules::Preview(board, LudoVariant::Dice, {0, 2}, 0, 0, 6);
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->capture);
}

TEST(LudoRules, IllegalMovesPreviewNothing) {
    BoardState board(LudoVariant::Classic);
    // The token is still in the yard, and a 4 does not bring it out.
    EXPECT_FALSE(LudoRules::Preview(board, LudoVariant::Classic, kEveryone, 0, 0, 4));
    board.SetPosition(0, 0, 53);
    EXPECT_FALSE(LudoRules::Preview(board, LudoVariant::Classic, kEveryone, 0, 0, 4));
    // 53 + 3 = 56 is exactly home; the 4 tried before would have passed it.
    EXPECT_TRUE(LudoRules::Preview(board, LudoVariant::Classic, kEveryone, 0, 0, 3)->ReachedHome());
}

TEST(NumberList, DealsEveryFaceFourTimes) {
    // A fixed seed makes the deal repeatable. Six faces, four times each, give the 24 entries.
    std::mt19937 random(7);
    const auto list = NumberList::Deal(random);
    ASSERT_EQ(list.size(), 24u);
    for (int face = 1; face <= 6; ++face) {
        EXPECT_EQ(std::count(list.begin(), list.end(), face), 4) << face;
    }
    std::mt19937 other(8);
    EXPECT_NE(NumberList::Deal(other), list);

    // The argument counts down while the list is read forwards: the index is 24 minus the
    // argument, so 24 gives the first entry and 1 the last. Outside 1 to 24 the result is 0, which
    // is no face.
    EXPECT_EQ(NumberList::NumberFor(list, 24), list[0]);
    EXPECT_EQ(NumberList::NumberFor(list, 1), list[23]);
    EXPECT_EQ(NumberList::NumberFor(list, 0), 0);
    EXPECT_EQ(NumberList::NumberFor(list, 25), 0);
}

}  // namespace
}  // namespace ludo_server
