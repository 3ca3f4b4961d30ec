/*
 * Checks how DecideResult turns the players of a match and a time-up flag into a result, or into
 * none while the match goes on. Player builds each contestant through real throws, cuts, misses
 * and leaving, so the table works on states that PlayerMatch itself reaches.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Events/FruitKinds.h"
#include "kalvex_server/MatchResult.h"

namespace servers::kalvex {
namespace {

constexpr int kApple = Kalvex::KindNumber("Apple");

// A player with the given score whose own game ended as given.
PlayerMatch Player(int score, PlayerEnd end) {
    PlayerMatch player;
    // Enough apples for the score and for losing every life afterwards: a score of 3 with three
    // lives throws 6, cuts 3 and misses 3.
    player.Throw({std::vector<int>(static_cast<std::size_t>(score + kStartingLives), kApple), {}});
    for (int i = 0; i < score; ++i) {
        // One apple per cut gives one point each; two in a single cut would score 4.
        player.Cut(std::vector{kApple});
    }
    if (end == PlayerEnd::LivesSpent) {
        for (int i = 0; i < kStartingLives; ++i) {
            player.Miss(std::vector{kApple});
        }
    } else if (end == PlayerEnd::BombStruck) {
        player.Throw({{Kalvex::kBombNumber}, {0}});
        // The bomb goes alone, since a cut that mixes it with fruit is refused.
        player.Cut(std::vector{Kalvex::kBombNumber});
    } else if (end == PlayerEnd::Left) {
        player.Leave();
    }
    return player;
}

struct ResultCase {
    const char* name;
    std::vector<PlayerMatch> players;
    bool timeUp;
    // Empty means the match is undecided; winnerSeat is then not compared.
    std::optional<ResultKind> kind;
    int winnerSeat;
};

TEST(DecideResult, ByGameEndsScoresAndTime) {
    using enum PlayerEnd;
    // A finished score is frozen, so a 5 that is over loses at once to a running 6, while a
    // running 5 or 3 may still climb and leaves the match open. Leaving outweighs score: 9 points
    // that left lose to 0.
    const std::vector<ResultCase> cases = {
        {"solo playing", {Player(3, Playing)}, false, std::nullopt, -1},
        {"solo time up", {Player(3, Playing)}, true, ResultKind::Winner, 0},
        {"solo lives spent", {Player(3, LivesSpent)}, false, ResultKind::Winner, 0},
        {"solo bomb", {Player(0, BombStruck)}, false, ResultKind::Winner, 0},
        {"both playing", {Player(3, Playing), Player(5, Playing)}, false, std::nullopt, -1},
        {"time up, second ahead", {Player(3, Playing), Player(5, Playing)}, true, ResultKind::Winner, 1},
        {"time up, level", {Player(4, Playing), Player(4, BombStruck)}, true, ResultKind::Tie, -1},
        {"both over, first ahead", {Player(4, LivesSpent), Player(2, BombStruck)}, false, ResultKind::Winner, 0},
        {"both over, level", {Player(2, LivesSpent), Player(2, LivesSpent)}, false, ResultKind::Tie, -1},
        {"one over, other behind", {Player(5, LivesSpent), Player(3, Playing)}, false, std::nullopt, -1},
        {"one over, other level", {Player(5, BombStruck), Player(5, Playing)}, false, std::nullopt, -1},
        {"one over, other passed it", {Player(5, LivesSpent), Player(6, Playing)}, false, ResultKind::Winner, 1},
        {"second over, first passed it", {Player(6, Playing), Player(5, LivesSpent)}, false, ResultKind::Winner, 0},
        {"first left", {Player(9, Left), Player(0, Playing)}, false, ResultKind::SingleWinner, 1},
        {"second left after its game", {Player(0, LivesSpent), Player(9, Left)}, false, ResultKind::SingleWinner, 0},
        {"both left", {Player(1, Left), Player(2, Left)}, false, ResultKind::Tie, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = DecideResult(c.players, c.timeUp);
        // An assertion rather than an expectation, because *c.kind below must not be read when
        // empty.
        ASSERT_EQ(result.has_value(), c.kind.has_value());
        if (result) {
            EXPECT_EQ(result->kind, *c.kind);
            EXPECT_EQ(result->winnerSeat, c.winnerSeat);
        }
    }
}

}  // namespace
}  // namespace servers::kalvex
