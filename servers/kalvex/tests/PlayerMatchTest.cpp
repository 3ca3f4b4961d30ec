/*
 * Checks the bookkeeping of one player's game: what is thrown goes into the air, and a cut, a miss
 * or an expiry takes it out again, changing score, lives or the way the game ended. Cuts and
 * misses are matched against the items in the air, so a claim about anything else is refused. The
 * last tests cover time: how the item lifetime relates to the longest flight, what expires when,
 * and how AirClock counts the time that throws and expiries can be measured in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Events/FruitFlight.h"
#include "Events/FruitKinds.h"
#include "kalvex_server/AirClock.h"
#include "kalvex_server/PlayerMatch.h"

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

// GoogleTest builds a new fixture for each test, so the four items are in the air again at the
// start of each one.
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
    // Matching goes by count: three apples claimed with two in the air pay 4 as a combo of two,
    // and the third is refused. A bomb mixed with fruit refuses the whole cut, so the apple beside
    // it scores nothing and the game goes on.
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
        // Rows share one fixture; without a new player, items and points of earlier rows would
        // leak into the next, and Score() would no longer equal the points of this cut.
        player = PlayerWithItemsInAir();
        const CutOutcome outcome = player.Cut(c.numbers);
        EXPECT_EQ(outcome.points, c.points);
        EXPECT_EQ(player.Score(), c.points);
        EXPECT_EQ(outcome.refused, c.refused);
        // An empty cut has no number to refuse but still gets a refusal text, hence the second
        // condition.
        EXPECT_EQ(outcome.refusal.empty(), c.refused.empty() && !c.numbers.empty());
        EXPECT_EQ(outcome.bombStruck, c.bombStruck);
        EXPECT_EQ(player.End(), c.bombStruck ? PlayerEnd::BombStruck : PlayerEnd::Playing);
    }
}

TEST_F(PlayerMatchTest, AnItemIsResolvedOnce) {
    EXPECT_EQ(player.Cut(std::vector{kBanana}).points, 1);
    EXPECT_EQ(player.Cut(std::vector{kBanana}).refused, std::vector{kBanana});
    // The cut already took the banana out of the air, so reporting it missed as well costs no
    // life.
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
    // One fruit more than there are lives, so that an apple is still in the air for the checks
    // after the game ends.
    player.Throw({{kApple, kBanana, kKiwi, kApple}, {0, 1, 2, 3}});
    // Written out for three starting lives; a different kStartingLives needs new numbers here and
    // a different number of misses.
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
    // Two apples are in the air, yet missing both in one report is refused as a whole: a miss
    // names exactly one item. A bomb is in the air too, but letting it go is no miss.
    const MissCase cases[] = {
        {"never thrown", {kKiwi}},        {"bomb", {kBomb}}, {"two at once", {kApple, kApple}}, {"empty", {}},
        {"outside the kinds list", {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is deliberately kept from row to row, because a refused miss must change
        // nothing; a life lost in one row would also show in the later ones.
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

    // Once the game is over a throw puts nothing into the air.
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

namespace servers::kalvex {
namespace {

using std::chrono::milliseconds;

// Whole milliseconds, as the cast drops any remaining fraction.
const milliseconds kLifetime(static_cast<milliseconds::rep>(Kalvex::kThrownItemLifetimeSeconds * 1000));

TEST(ThrownItemLifetime, OutlastsTheLongestThrowOfTheScenePhysicsWithAMargin) {
    // Straight up at the first throw's impulse: it rises and falls back for 2 v / g.
    const double upAndBack = 2 * Kalvex::kFirstThrowImpulse / Kalvex::kThrownBodyMass / Kalvex::kFruitGravity;
    EXPECT_GT(Kalvex::kLongestFlightSeconds, upAndBack);
    // The margin is a factor of two: an item may stay up at least twice the longest flight before
    // it expires.
    EXPECT_GE(Kalvex::kThrownItemLifetimeSeconds, 2 * Kalvex::kLongestFlightSeconds);
    // Still short enough that hoarding a match's worth of fruits cannot pay.
    EXPECT_LT(Kalvex::kThrownItemLifetimeSeconds, 6.0);
}

TEST(PlayerMatchExpiry, AFruitKeptInTheAirTooLongIsAMissAndCanNoLongerBeCut) {
    // An item expires at exactly its lifetime, not after it. The first throw then yields two
    // misses and one bomb, and the bomb costs no life, so 3 lives become 1. At 999 ms more, the
    // kiwi thrown at 1000 is still 1 ms short of its own lifetime.
    const struct {
        std::string name;
        milliseconds airNow;
        int missed;
        int bombs;
        int lives;
        bool appleCuttable;
    } cases[] = {
        {"just thrown", milliseconds(0), 0, 0, kStartingLives, true},
        {"a moment before its time", kLifetime - milliseconds(1), 0, 0, kStartingLives, true},
        {"at its time", kLifetime, 2, 1, kStartingLives - 2, false},
        {"just before the next one's time", kLifetime + milliseconds(999), 2, 1, kStartingLives - 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerMatch player;
        player.Throw({{kApple, kBanana, kBomb}, {0, 1, 2}}, milliseconds(0));
        player.Throw({{kKiwi}, {3}}, milliseconds(1000));
        const ExpiryOutcome outcome = player.Expire(c.airNow);
        EXPECT_EQ(outcome.missed, c.missed);
        EXPECT_EQ(outcome.bombs, c.bombs);
        EXPECT_EQ(player.Lives(), c.lives);
        // A life is left in every row, so a refused apple here is due to its expiry and not to an
        // ended game.
        EXPECT_EQ(player.Cut(std::vector<int>{kApple}).cutCount, c.appleCuttable ? 1 : 0);
        EXPECT_EQ(player.InAir().Count(kKiwi), 1);  // thrown a second later, still flying
    }
}

TEST(PlayerMatchExpiry, MissesByExpiryEndTheGameLikeReportedOnes) {
    PlayerMatch player;
    player.Throw({{kApple, kApple, kBanana, kKiwi}, {0, 1, 2, 3}}, milliseconds(0));
    const ExpiryOutcome outcome = player.Expire(kLifetime);
    EXPECT_EQ(outcome.missed, kStartingLives);  // the fourth fruit finds the game already over
    EXPECT_EQ(player.Lives(), 0);
    EXPECT_EQ(player.End(), PlayerEnd::LivesSpent);
    // Nothing is counted a second time, and the fruit left over from the ended game costs nothing
    // either.
    EXPECT_EQ(player.Expire(kLifetime * 2).missed, 0);
}

TEST(AirClock, RunsOnlyWhileThePlayerCanSeeTheirItemsFly) {
    AirClock air;
    const auto at = [](int ms) { return milliseconds(ms); };
    EXPECT_EQ(air.Read(at(5000)), at(0));  // not started
    // The first time is now, the second is when counting begins; here they are the same, so 1500
    // reads 500.
    air.RunFrom(at(1000), at(1000));
    EXPECT_EQ(air.Read(at(1500)), at(500));
    // The 1000 ms counted so far are held while stopped, however late the clock is read.
    air.Stop(at(2000));  // away
    EXPECT_EQ(air.Read(at(9000)), at(1000));
    // Counting begins in the future, so the countdown adds nothing: 11999 still reads 1000, and
    // 13000 reads 1000 + 1000.
    air.RunFrom(at(9000), at(12000));  // back, counting down three seconds
    EXPECT_EQ(air.Read(at(11999)), at(1000));
    EXPECT_EQ(air.Read(at(13000)), at(2000));
    // The 2000 ms reached by now are kept and counting goes on from 13000, so 13500 reads 2500.
    air.RunFrom(at(13000), at(13000));  // a rejoin while running changes nothing already counted
    EXPECT_EQ(air.Read(at(13500)), at(2500));
}

}  // namespace
}  // namespace servers::kalvex
