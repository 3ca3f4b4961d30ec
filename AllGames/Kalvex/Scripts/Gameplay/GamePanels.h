#pragma once
// The fruit game's panels; UIManager::allGamePanels holds one panel object per
// value, at the position of its value.

#include <cstdint>

namespace Kalvex {

enum class GamePanels : std::int32_t {
    Gameplay = 0,
    GameOver = 1,
    MatchcMaking = 2,
    InviteFrdPanel = 3,
    ResultScreen = 4,
    IntenetConnection = 5,
    LoadingScreen = 6,
    AlerPopup = 7,
    ProfileScreen = 8,
};

inline constexpr int kGamePanelCount = 9;

}  // namespace Kalvex
