#pragma once
// One player slot's widgets: slot 0 is always the own player, slot 1 the
// opponent. The positions of each list are the places a name, score or
// avatar is shown (0 the in-game header; later ones the result screens).

#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Kalvex {

struct PlayerData {
    std::vector<engine::ui::Text*> playerNameText;
    std::vector<engine::ui::Text*> playerScoreText;
    std::vector<engine::ui::Image*> userProfilesPics;
    engine::ui::Text* playerWinningText = nullptr;
    engine::ui::Image* userProfilesFrame = nullptr;
};

}  // namespace Kalvex
