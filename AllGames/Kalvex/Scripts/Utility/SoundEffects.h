#pragma once
// The named sound effects that play components raise through
// AllAction::PlaySoundEvent; the sound player keeps one clip per value, at
// the position of its value.

#include <cstdint>

namespace Kalvex {

enum class SoundEffects : std::int32_t {
    ThrowFruit = 0,
    ThrowBomb = 1,
    BombExplode = 2,
    Blade = 3,
    BombFuse = 4,
    MissFruit = 5,
    GameStart = 6,
    Combo = 7,
    GameOver = 8,
    Splatter = 9,
    CounDown = 10,
};

}  // namespace Kalvex
