#pragma once

#include <cstdint>
#include <random>

#include "kalvex_server/Batch.h"

namespace servers::kalvex {

// Draws a table's batches. One planner per table, so both players of a table
// get the same batches; the seed makes a match reproducible in tests.
class BatchPlanner {
public:
    explicit BatchPlanner(std::uint32_t seed);

    // A batch of 1 to MatchPace::BatchMaxAt fruits from distinct spawn
    // points; at most one of them a bomb, and never a batch of a bomb alone.
    Batch Next(double playSeconds);

private:
    std::mt19937 random_;
};

}  // namespace servers::kalvex
