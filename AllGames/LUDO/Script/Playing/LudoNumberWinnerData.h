#pragma once
// The result board: the two-player and four-player layouts of result rows,
// filled from the server's BATTLE_FINISH, with the row backgrounds and the
// win/loss label pictures in English and French.
//
// Filling (`SetWinnerData`), per player in the server's order: the shown name
// (six characters, then "..."), the score, "₣" and the amount, the avatar,
// the label picture of the player's `winType` in the current language, and
// by `winType` the background and crown: "win" green with the crown, "lost"
// blue without, "tie" green without; a label type the board does not know
// leaves the background and crown as they were. A `winType` without a label
// entry leaves that whole row as it was (logged) and the other rows fill.
//
// Layouts: 2 players the two-player rows; 3 or 4 the four-player rows (a
// fourth row hides for 3); 1 the first two-player row. The rows a result does
// not use are hidden.
//
// The exit and rematch controls are public (`exitButton`, `rematchButton`),
// so that anything playing through the screen can find them.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
}
}  // namespace engine

namespace LudoClassic {

struct BattleFinishData;
class LudoNumberResultPlayerData;

class LudoNumberWinnerData : public engine::Component {
public:
    static constexpr std::string_view kWin = "win";
    static constexpr std::string_view kLost = "lost";
    static constexpr std::string_view kTie = "tie";
    static constexpr std::string_view kCurrency = "\u20A3";  // ₣

    struct WinLossLable {
        std::string lableType;
        // Entry 0 English, entry 1 French.
        std::array<std::shared_ptr<engine::render::Picture>, 2> lableText;
    };

    engine::SceneObject* twoPlayer = nullptr;
    engine::SceneObject* fourPlayer = nullptr;
    std::shared_ptr<engine::render::Picture> greenSprite;
    std::shared_ptr<engine::render::Picture> blueSprite;
    std::vector<LudoNumberResultPlayerData*> twoPlayerDataList;
    std::vector<LudoNumberResultPlayerData*> fourPlayerDataList;
    std::vector<WinLossLable> winLossLables;
    engine::ui::Button* exitButton = nullptr;
    engine::ui::Button* rematchButton = nullptr;

    void SetWinnerData(const BattleFinishData& data);
    // The first label entry of `lableType`, or null.
    const WinLossLable* GetWinLossLable(std::string_view lableType) const;

    // "₣" and the amount's shortest decimal text: 12.5 gives "₣12.5", 10 gives "₣10".
    static std::string AmountText(double amount);
};

}  // namespace LudoClassic
