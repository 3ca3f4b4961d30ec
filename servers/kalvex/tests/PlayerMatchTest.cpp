#include <gtest/gtest.h>

#include <vector>

#include "Events/FruitKinds.h"
#include "PlayerMatch.h"

namespace servers::kalvex {
namespace {

constexpr int kApple = Kalvex::KindNumber("Apple");
constexpr int kBanana = Kalvex::KindNumber("Banana");
constexpr int kKiwi = Kalvex::KindNumber("Kiwi");
constexpr int kBomb = Kalvex::kBombNumber;

// A player with two apples, a banana and a bomb in the air.
PlayerMatch PlayerWithItemsInAir() {
    PlayerMatch player;
    player.Throw({{kApple, kApple, kBanana, kBomb}, {0, 1, 2, 3}});
    return player;
}

class PlayerMatchTest : public ::testing::Test {
protected:
    PlayerMatch player = PlayerWithItemsInAir();
};

struct CutCase {
    const char* name;
    std::vector<int> numbers;
    int points;
    std::vector<int> refused;
    bool bombStruck;
};

TEST_F(PlayerMatchTest, CutsCountOnlyThrownItems) {
    const CutCase cases[] = {
        {"single", {kApple}, 1, {}, false},
        {"combo of two", {kApple, kApple}, 4, {}, false},
        {"combo of three", {kApple, kBanana, kApple}, 6, {}, false},
        {"one apple too many", {kApple, kApple, kApple}, 4, {kApple}, false},
        {"never thrown", {kKiwi}, 0, {kKiwi}, false},
        {"outside the kinds list", {-1, Kalvex::kKindCount}, 0, {-1, Kalvex::kKindCount}, false},
        {"empty", {}, 0, {}, false},
        {"bomb", {kBomb}, 0, {}, true},
        {"bomb among fruits", {kApple, kBomb}, 0, {kApple, kBomb}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player = PlayerWithItemsInAir();
        const CutOutcome outcome = player.Cut(c.numbers);
        EXPECT_EQ(outcome.points, c.points);
        EXPECT_EQ(player.Score(), c.points);
        EXPECT_EQ(outcome.refused, c.refused);
        EXPECT_EQ(outcome.refusal.empty(), c.refused.empty() && !c.numbers.empty());
        EXPECT_EQ(outcome.bombStruck, c.bombStruck);
        EXPECT_EQ(player.End(), c.bombStruck ? PlayerEnd::BombStruck : PlayerEnd::Playing);
    }
}

TEST_F(PlayerMatchTest, AnItemIsResolvedOnce) {
    EXPECT_EQ(player.Cut(std::vector{kBanana}).points, 1);
    EXPECT_EQ(player.Cut(std::vector{kBanana}).refused, std::vector{kBanana});
    EXPECT_FALSE(player.Miss(std::vector{kBanana}).counted);
    EXPECT_EQ(player.Score(), 1);
    EXPECT_EQ(player.Lives(), kStartingLives);
}

TEST(PlayerMatch, NothingThrownScoresNothing) {
    PlayerMatch player;
    for (int kind = 0; kind < Kalvex::kKindCount; ++kind) {
        EXPECT_FALSE(player.Cut(std::vector{kind}).refused.empty());
    }
    EXPECT_EQ(player.Score(), 0);
    EXPECT_TRUE(player.IsPlaying());
}

TEST(PlayerMatch, ThreeMissesSpendTheLives) {
    PlayerMatch player;
    player.Throw({{kApple, kBanana, kKiwi, kApple}, {0, 1, 2, 3}});
    const int expectedLives[] = {2, 1, 0};
    const int missed[] = {kApple, kBanana, kKiwi};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(player.Miss(std::vector{missed[i]}).counted);
        EXPECT_EQ(player.Lives(), expectedLives[i]);
    }
    EXPECT_EQ(player.End(), PlayerEnd::LivesSpent);
    // The game is over: the apple still in the air neither scores nor costs.
    EXPECT_FALSE(player.Cut(std::vector{kApple}).refused.empty());
    EXPECT_FALSE(player.Miss(std::vector{kApple}).counted);
    EXPECT_EQ(player.Lives(), 0);
    EXPECT_EQ(player.Score(), 0);
}

struct MissCase {
    const char* name;
    std::vector<int> numbers;
};

TEST_F(PlayerMatchTest, RefusedMissesKeepTheLives) {
    const MissCase cases[] = {
        {"never thrown", {kKiwi}},        {"bomb", {kBomb}}, {"two at once", {kApple, kApple}}, {"empty", {}},
        {"outside the kinds list", {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MissOutcome outcome = player.Miss(c.numbers);
        EXPECT_FALSE(outcome.counted);
        EXPECT_FALSE(outcome.refusal.empty());
        EXPECT_EQ(player.Lives(), kStartingLives);
    }
}

TEST_F(PlayerMatchTest, BombEndsTheGameAtOnce) {
    EXPECT_EQ(player.Cut(std::vector{kApple}).points, 1);
    EXPECT_TRUE(player.Cut(std::vector{kBomb}).bombStruck);
    EXPECT_EQ(player.End(), PlayerEnd::BombStruck);
    EXPECT_EQ(player.Score(), 1);
    EXPECT_EQ(player.Lives(), kStartingLives);

    player.Throw({{kKiwi}, {0}});
    EXPECT_EQ(player.InAir().Count(kKiwi), 0);
}

TEST(PlayerMatch, UnthrownBombIsRefused) {
    PlayerMatch player;
    player.Throw({{kApple}, {0}});
    const CutOutcome outcome = player.Cut(std::vector{kBomb});
    EXPECT_FALSE(outcome.bombStruck);
    EXPECT_EQ(outcome.refused, std::vector{kBomb});
    EXPECT_TRUE(player.IsPlaying());
}

}  // namespace
}  // namespace servers::kalvex
