#pragma once
// The NUMBER variant's list: 24 moves dealt once per table and walked by every
// player in the same order. Each face 1 to 6 comes up exactly four times, so
// no table is luckier than another; only the order is random.

#include <random>
#include <vector>

namespace ludo_server {

class NumberList {
public:
    static constexpr int kLength = 24;
    static constexpr int kHighestNumber = 6;

    static std::vector<int> Deal(std::mt19937& random);

    // The number a player with `movesLeft` (24 down to 1) plays next.
    static int NumberFor(const std::vector<int>& list, int movesLeft);
};

}  // namespace ludo_server
