/*
 * Checks the pace of a match and the batches planned from it. The pace tests compare the curves at
 * their ends and at points between. The planner tests draw many batches from fixed seeds and hold
 * them to the limits that the pace gives for the same moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Events/FruitKinds.h"
#include "kalvex_server/BatchPlanner.h"
#include "kalvex_server/MatchPace.h"

namespace servers::kalvex {
namespace {

TEST(MatchPace, GrowsOverTheRampThenHolds) {
    EXPECT_DOUBLE_EQ(MatchPace::IntervalAt(0), MatchPace::kFirstInterval);
    // The time between batches shrinks, so the earlier moment has the larger value.
    EXPECT_GT(MatchPace::IntervalAt(10), MatchPace::IntervalAt(40));
    EXPECT_DOUBLE_EQ(MatchPace::IntervalAt(MatchPace::kRampSeconds), MatchPace::kFinalInterval);
    EXPECT_DOUBLE_EQ(MatchPace::IntervalAt(MatchPace::kMatchSeconds), MatchPace::kFinalInterval);

    EXPECT_EQ(MatchPace::BatchMaxAt(0), MatchPace::kFirstBatchMax);
    EXPECT_EQ(MatchPace::BatchMaxAt(MatchPace::kRampSeconds), MatchPace::kFinalBatchMax);

    EXPECT_EQ(MatchPace::BombChanceAt(0), 0.0);
    EXPECT_LT(MatchPace::BombChanceAt(MatchPace::kNoBombSeconds), MatchPace::BombChanceAt(50));
}

TEST(BatchPlanner, BatchesAreWellFormedAtEveryStageOfTheMatch) {
    BatchPlanner planner(7);
    int bombs = 0;
    // A step of 0.25 is exact in binary, so t gathers no rounding error.
    for (double t = 0; t < MatchPace::kMatchSeconds; t += 0.25) {
        SCOPED_TRACE(t);
        const Batch batch = planner.Next(t);
        const auto size = static_cast<int>(batch.fruits.size());
        ASSERT_EQ(batch.spawnPoints.size(), batch.fruits.size());
        EXPECT_GE(size, 1);
        EXPECT_LE(size, MatchPace::BatchMaxAt(t));
        EXPECT_TRUE(std::all_of(batch.fruits.begin(), batch.fruits.end(),
                                [](int k) { return k >= 0 && k < Kalvex::kKindCount; }));
        EXPECT_TRUE(std::all_of(batch.spawnPoints.begin(), batch.spawnPoints.end(),
                                [](int p) { return p >= 0 && p < Kalvex::kSpawnPointCount; }));
        // A set drops duplicates, so equal sizes mean that no two items of a batch share a spawn
        // point.
        EXPECT_EQ(std::set<int>(batch.spawnPoints.begin(), batch.spawnPoints.end()).size(), batch.spawnPoints.size());

        const auto batchBombs = std::count(batch.fruits.begin(), batch.fruits.end(), Kalvex::kBombNumber);
        EXPECT_LE(batchBombs, 1);
        if (batchBombs > 0) {
            EXPECT_GE(size, 2) << "a bomb never comes alone";
            EXPECT_GE(t, MatchPace::kNoBombSeconds);
        }
        bombs += static_cast<int>(batchBombs);
    }
    // Without at least one bomb in the run, the bomb checks above would have tested nothing.
    EXPECT_GT(bombs, 0);
}

TEST(BatchPlanner, SameSeedSameMatch) {
    BatchPlanner first(42), second(42), other(43);
    bool differs = false;
    for (double t = 0; t < 30; t += 1) {
        // Each planner is asked once per step, which keeps first and second at the same place in
        // their random sequences.
        const Batch a = first.Next(t), b = second.Next(t), c = other.Next(t);
        EXPECT_EQ(a.fruits, b.fruits);
        EXPECT_EQ(a.spawnPoints, b.spawnPoints);
        // One differing batch is enough, since two seeds may agree on single batches by chance.
        differs = differs || a.fruits != c.fruits || a.spawnPoints != c.spawnPoints;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace servers::kalvex
