#pragma once

#include <vector>

namespace servers::kalvex {

// One throw: item i is a kind number (position in the kinds list) leaving
// from spawn point spawnPoints[i]. The two lists always have the same length.
struct Batch {
    std::vector<int> fruits;
    std::vector<int> spawnPoints;
};

}  // namespace servers::kalvex
