#pragma once

// The fruit game's kinds and spawn points, shared by the server that throws
// and the scene that catches. The scene names its object templates after these
// kinds and holds kSpawnPointCount spawn points, so the numbers the server puts
// into a batch always mean the same thing on both sides.

#include <array>
#include <cstddef>
#include <string_view>

namespace Kalvex {

// Sent in this order as the "DEFAULT_FRUITS" list: a thrown item's number is
// the position of its kind here.
inline constexpr std::array<std::string_view, 9> kFruitKinds = {
    "Apple", "Banana", "Coconut", "Kiwi", "Lemon", "Orange", "Pineapple", "Watermelon", "Bomb",
};

inline constexpr std::string_view kBombKind = "Bomb";

// Spawn points below the play area; a batch's spawn indexes run from 0 to
// kSpawnPointCount - 1.
inline constexpr int kSpawnPointCount = 5;

// The largest combo size the server reports; the scene keeps one combo picture
// for every size from 2 up to this one.
inline constexpr int kMaxComboSize = 8;

// The number of a kind, or -1 when the list has no kind of that name.
constexpr int KindNumber(std::string_view name) {
    for (std::size_t i = 0; i < kFruitKinds.size(); ++i) {
        if (kFruitKinds[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline constexpr int kKindCount = static_cast<int>(kFruitKinds.size());
inline constexpr int kBombNumber = KindNumber(kBombKind);
static_assert(kBombNumber >= 0, "the kinds list must hold the bomb");
static_assert(kKindCount - 1 >= 8, "at least eight fruit kinds besides the bomb");

}  // namespace Kalvex
