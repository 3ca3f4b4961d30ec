/*
 * Places the tokens of seats 0 and 1 on a fresh board for each row, asks for seat 0's choice with
 * the row's value and compares the token index, where an empty optional means that no token can
 * move.
 */
#include "ludo_server/BotPolicy.h"

#include <gtest/gtest.h>

namespace ludo_server {
namespace {

TEST(BotPolicy, PrefersCaptureThenHomeThenSafetyThenTheFurthestToken) {
    const std::vector<int> seats = {0, 1};
    const struct {
        std::string name;
        LudoVariant variant;
        BoardState::SeatTokens own;
        BoardState::SeatTokens opponent;
        int value;
        // The index of the token, not its position. In the row where home wins, token 1 goes 50 +
        // 6 = 56 while token 0 could reach the star at 2 + 6 = 8, so the answer 1 shows that home
        // ranks above a star.
        std::optional<int> choice;
    } cases[] = {
        // seat 1's token on its box 7 is shared box 20, which seat 0 reaches from 14 with a 6
        {"capture beats going home", LudoVariant::Dice, {14, 50, 2, 0}, {7, 0, 0, 0}, 6, 0},
        {"home beats a safe box", LudoVariant::Dice, {2, 50, 30, 0}, {0, 0, 0, 0}, 6, 1},
        {"safe star box beats the furthest", LudoVariant::Dice, {2, 40, 30, 0}, {0, 0, 0, 0}, 6, 0},
        {"otherwise the furthest token", LudoVariant::Number, {3, 40, 30, 0}, {0, 0, 0, 0}, 2, 1},
        {"tokens that would pass home are skipped", LudoVariant::Number, {4, 53, 20, 56}, {0, 0, 0, 0}, 5, 2},
        {"nothing can move", LudoVariant::Number, {56, 56, 56, 53}, {0, 0, 0, 0}, 5, std::nullopt},
        {"CLASSIC leaves the yard before walking on", LudoVariant::Classic, {-1, 21, -1, -1}, {-1, -1, -1, -1}, 6, 0},
        {"CLASSIC without a 6 walks the token outside", LudoVariant::Classic, {-1, 21, -1, -1}, {-1, -1, -1, -1}, 4, 1},
    };
    for (const auto& c : cases) {
        BoardState board(c.variant);
        for (int t = 0; t < 4; ++t) {
            board.SetPosition(0, t, c.own[t]);
            board.SetPosition(1, t, c.opponent[t]);
        }
        EXPECT_EQ(BotPolicy::ChooseToken(board, c.variant, seats, 0, c.value), c.choice) << c.name;
    }
}

}  // namespace
}  // namespace ludo_server
