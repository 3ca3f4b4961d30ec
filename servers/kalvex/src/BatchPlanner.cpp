/*
 * Draws one random batch at a time from a seeded generator, with play time setting the largest
 * size and the chance of a bomb. The kinds are drawn first and the spawn points after them, as two
 * lists of equal length.
 */
#include "kalvex_server/BatchPlanner.h"

#include <algorithm>
#include <numeric>

#include "Events/FruitKinds.h"
#include "kalvex_server/MatchPace.h"

namespace servers::kalvex {

namespace {

static_assert(MatchPace::kFinalBatchMax <= Kalvex::kSpawnPointCount,
              "every item of a batch leaves from its own spawn point");

// The bomb is the last kind; fruits are the kinds before it.
static_assert(Kalvex::kBombNumber == Kalvex::kKindCount - 1);
constexpr int kFruitKindCount = Kalvex::kKindCount - 1;

}  // namespace

BatchPlanner::BatchPlanner(std::uint32_t seed) : random_(seed) {}

Batch BatchPlanner::Next(double playSeconds) {
    std::uniform_int_distribution<int> sizeDraw(1, MatchPace::BatchMaxAt(playSeconds));
    std::uniform_int_distribution<int> fruitDraw(0, kFruitKindCount - 1);
    std::bernoulli_distribution bombDraw(MatchPace::BombChanceAt(playSeconds));

    const int size = sizeDraw(random_);
    Batch batch;
    batch.fruits.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        batch.fruits.push_back(fruitDraw(random_));
    }
    // A batch of one never gets a bomb. The bomb replaces a drawn fruit, so the size stays as
    // drawn and there is at most one bomb.
    if (size >= 2 && bombDraw(random_)) {
        batch.fruits[std::uniform_int_distribution<std::size_t>(0, batch.fruits.size() - 1)(random_)] =
            Kalvex::kBombNumber;
    }

    std::vector<int> points(Kalvex::kSpawnPointCount);
    std::iota(points.begin(), points.end(), 0);
    std::shuffle(points.begin(), points.end(), random_);
    // Taking the front of a shuffled list gives each item a different point; it needs size to be
    // no larger than the list.
    batch.spawnPoints.assign(points.begin(), points.begin() + size);
    return batch;
}

}  // namespace servers::kalvex
