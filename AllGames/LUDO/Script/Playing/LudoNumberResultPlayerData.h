#pragma once
// One row of the result board: a player's picture, shown name, score, win
// amount, win/loss label, row background and the crown a winner wears. The
// result board fills it (LudoNumberWinnerData::SetWinnerData).

#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberUiManager;

class LudoNumberResultPlayerData : public engine::Component {
public:
    engine::ui::Image* profilePic = nullptr;
    engine::ui::Text* userName = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Text* winAmount = nullptr;
    engine::SceneObject* crown = nullptr;
    engine::ui::Image* lable = nullptr;
    engine::ui::Image* boxImage = nullptr;
    // Loads the profile pictures.
    LudoNumberUiManager* ludoNumberUiManager = nullptr;

    // Starts loading the avatar at `url` into `profilePic`; the placeholder
    // stays while it loads, when it fails, and for an empty address.
    void setProfile(const std::string& url);
};

}  // namespace LudoClassic
