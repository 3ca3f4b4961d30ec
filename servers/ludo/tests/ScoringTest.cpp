/*
 * Checks how a move turns into points and how final standings turn into winners. The first test
 * applies one move to a fresh ScoreBook and compares both the returned change and the stored
 * scores; the second passes standings straight to MatchResult::Decide. The two share no state, and
 * the case name is printed with a failed check.
 */
#include <gtest/gtest.h>

#include "ludo_server/MatchResult.h"
#include "ludo_server/ScoreBook.h"

namespace ludo_server {
namespace {

TEST(ScoreBook, PointsForBoxesCapturesAndHome) {
    const struct {
        std::string name;
        MoveResult move;
        int moverGain;
        int capturedLoss;
        int homeBonus;
    } cases[] = {
        {"plain move", {0, 1, 4, 9, std::nullopt}, 5, 0, 0},
        {"yard entry is worth nothing", {0, 1, -1, 0, std::nullopt}, 0, 0, 0},
        {"reaching home", {0, 1, 50, 56, std::nullopt}, 6 + 56, 0, 56},
        {"capture takes the victim's boxes", {0, 1, 14, 20, Capture{1, 2, 7, 0}}, 6 + 5, 7, 0},
        {"capture sends a CLASSIC token to the yard", {0, 1, 14, 20, Capture{1, 2, 7, -1}}, 6 + 5, 7, 0},
    };
    for (const auto& c : cases) {
        ScoreBook book;
        // Seat 1 starts at 30 so that a loss shows in its score: the captures leave 30 - 7 = 23.
        book.Add(1, 30);
        const auto change = book.Apply(c.move);
        // The gain already contains the home bonus: 50 to 56 is 6 boxes plus 56, so 62, with the
        // 56 reported again as homeBonus.
        EXPECT_EQ(change.moverGain, c.moverGain) << c.name;
        EXPECT_EQ(change.capturedLoss, c.capturedLoss) << c.name;
        EXPECT_EQ(change.homeBonus, c.homeBonus) << c.name;
        EXPECT_EQ(book.Score(0), c.moverGain) << c.name;
        EXPECT_EQ(book.Score(1), 30 - c.capturedLoss) << c.name;
    }
}

TEST(MatchResult, BestScoreWinsAndTiesGoToTheFurthestToken) {
    const struct {
        std::string name;
        std::vector<Standing> players;
        std::vector<int> winners;
        bool tie;
        std::vector<int> tieBreakOrder;  // empty: no tie breaker
    } cases[] = {
        {"clear winner", {{0, 40, 20, 1}, {1, 55, 30, 0}, {2, 12, 9, 3}}, {1}, false, {}},
        {"two tied, first is further", {{0, 60, 33, 2}, {2, 60, 21, 0}}, {0}, false, {2, 0}},
        {"two tied, second is further", {{0, 60, 21, 2}, {2, 60, 33, 0}}, {2}, false, {0, 2}},
        {"three tied, middle wins",
         {{0, 70, 10, 0}, {1, 70, 44, 3}, {3, 70, 12, 1}, {2, 5, 50, 0}},
         {1},
         false,
         {0, 3, 1}},
        {"level on everything is a tie", {{0, 60, 33, 2}, {1, 60, 33, 1}, {2, 10, 5, 0}}, {0, 1}, true, {}},
        {"a single player wins", {{3, 0, 0, 0}}, {3}, false, {}},
    };
    for (const auto& c : cases) {
        const auto outcome = MatchResult::Decide(c.players);
        EXPECT_EQ(outcome.winners, c.winners) << c.name;
        EXPECT_EQ(outcome.tie, c.tie) << c.name;
        std::vector<int> order;
        if (outcome.tieBreak) {
            // The order of the tied seats matters, lowest furthest token first: 10, 12 and 44 give
            // seats 0, 3, 1. Seat 2 has 50 there but only 5 points, so it is not among them.
            for (const auto& s : outcome.tieBreak->tied)
                order.push_back(s.seat);
            EXPECT_EQ(outcome.tieBreak->winnerSeat, c.winners.front()) << c.name;
        }
        EXPECT_EQ(order, c.tieBreakOrder) << c.name;
    }
    EXPECT_TRUE(MatchResult::Decide({}).winners.empty());
}

}  // namespace
}  // namespace ludo_server
