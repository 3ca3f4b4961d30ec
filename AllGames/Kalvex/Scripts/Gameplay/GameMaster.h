#pragma once
// The few facts about the match that every component asks for (is the flow
// running, is a match being played, solo or two players, who am I), and the
// start count-down the server triggers. The match has no clock of its own
// here: the server decides when it starts, what is thrown and how it ends.

#include <cstdint>
#include <string>
#include <vector>

#include "Utility/Hook.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Kalvex {

class UIManager;

class GameMaster : public engine::Component {
public:
    enum class GameState : std::int32_t { idle = 0, run = 1 };
    enum class GameplayMode : std::int32_t { solo = 0, multiplayer = 1 };

    static constexpr double kCountDownTickSeconds = 1.0;

    static inline GameMaster* instance = nullptr;
    static inline std::string playerID;
    static inline std::string playername;
    static inline std::int32_t gameStartCountTimer = 0;

    GameState gameState = GameState::idle;
    GameplayMode gameplayMode = GameplayMode::multiplayer;
    bool isPlay = false;

    // --- scene links ---
    UIManager* uiManager = nullptr;
    engine::ui::Text* gamestartCountDowntext = nullptr;
    // The title shown as play starts; its images are made clear before it plays.
    engine::SceneObject* titleObject = nullptr;
    std::vector<engine::ui::Image*> titleImages;

    // From "GAME_START_COUNT_DOWN": play is live and the seconds count down.
    void GameCountDownStart(std::int32_t time);
    void ReduceTime();
    void TitleFadeOff();
    void ResetAllGame();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ShowCount(const std::string& text);
    // The count's size as the scene built it; words are shown smaller.
    int countFontSize_ = 0;
    HookRegistration<> resetRegistration_;
};

}  // namespace Kalvex
