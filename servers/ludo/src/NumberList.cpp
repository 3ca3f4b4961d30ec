/*
 * Deals one shuffled list in which the numbers recur evenly, and finds a player's current number
 * from the moves they have left.
 */
#include "ludo_server/NumberList.h"

#include <algorithm>

namespace ludo_server {

std::vector<int> NumberList::Deal(std::mt19937& random) {
    std::vector<int> list;
    list.reserve(kLength);
    for (int i = 0; i < kLength; ++i) {
        list.push_back(i % kHighestNumber + 1);
    }
    std::shuffle(list.begin(), list.end(), random);
    return list;
}

int NumberList::NumberFor(const std::vector<int>& list, int movesLeft) {
    // A full kLength of moves left reads index 0.
    const int index = kLength - movesLeft;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return 0;
    }
    return list[index];
}

}  // namespace ludo_server
