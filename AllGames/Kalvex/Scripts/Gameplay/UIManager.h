#pragma once
// The fruit game's interface controller: the panels, the two player slots,
// the score and miss displays, the matchmaking timer, the invite panel, the
// solo layout, and the interface reset that every (re)connection starts with.
// Everything here follows server messages; nothing decides a score.
//
// The result, game-over and rejoin screens are entry points here that the
// receiver starts; they log what arrived until those screens are built.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Events/GameOverMain.h"
#include "Events/JointableResponseMain.h"
#include "Events/LeaveTableResponse.h"
#include "Events/RejoinMain.h"
#include "Events/ShowPopupMain.h"
#include "Events/TieResMain.h"
#include "Events/WinningRootMain.h"
#include "Gameplay/GamePanels.h"
#include "Gameplay/PlayerData.h"
#include "Utility/Hook.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kalvex {

class GameMaster;
class MatchmakingHandler;
class SocketMaster;
class Spawner;

class UIManager : public engine::Component {
public:
    static constexpr int kMissMarkCount = 3;
    static constexpr double kMatchmakingTickSeconds = 1.0;
    static constexpr double kGameOverPanelDelaySeconds = 0.5;
    static constexpr double kPanelPopSeconds = 0.25;

    static inline UIManager* instance = nullptr;
    static inline std::int32_t currentScore = 0;

    // --- state ---
    bool isWin = false;
    bool isRejoin = false;
    bool isGameOver = false;
    bool isFruitUnavailable = false;
    bool isBombUnavailable = false;
    bool isBladeShow = false;
    std::string userOwnId;
    std::int32_t combo = 0;
    PrivateTableInfo privateTableInfo;
    // Thrown objects frozen by a pause, released by the resume count-down.
    std::vector<engine::SceneObject*> oldFruitList;
    std::vector<engine::SceneObject*> oldBombList;

    // --- scene links ---
    GameMaster* gameMaster = nullptr;
    MatchmakingHandler* matchmaking = nullptr;
    Spawner* spawner = nullptr;
    SocketMaster* socketMaster = nullptr;
    std::array<engine::SceneObject*, kGamePanelCount> allGamePanels{};
    std::array<PlayerData, 2> playerDetails;
    std::array<engine::ui::Image*, kMissMarkCount> wrongImages{};
    std::shared_ptr<engine::render::Picture> writeSprite;
    std::shared_ptr<engine::render::Picture> wrongSprite;
    engine::ui::Text* currentScoreText = nullptr;
    engine::ui::Text* gameoverScoreText = nullptr;
    engine::ui::Text* reasonTxt = nullptr;
    engine::ui::Text* matchmakingTimertxt = nullptr;
    engine::ui::Text* realTimeText = nullptr;
    engine::ui::Text* tebleID = nullptr;
    engine::ui::Text* messageText = nullptr;
    engine::ui::Text* tableCodeText = nullptr;
    engine::SceneObject* copiedText = nullptr;
    engine::SceneObject* cowndownObj = nullptr;
    engine::ui::Text* cowndownTimertxt = nullptr;
    engine::ui::Button* backToLobby = nullptr;
    engine::ui::Button* playBattle = nullptr;
    engine::SceneObject* opponentPlayer = nullptr;
    engine::SceneObject* vrsIcon = nullptr;
    engine::SceneObject* resultButtonSlot = nullptr;
    engine::SceneObject* resultScreen = nullptr;
    engine::SceneObject* soloResultScreen = nullptr;
    engine::SceneObject* waitingOpponentText = nullptr;
    // The header's score of a solo match.
    engine::SceneObject* soloScore = nullptr;

    // --- panels ---
    void OnlyOnePanelOn(GamePanels panel);
    void OnePanelOn(GamePanels panel);
    bool IsPanelActive(GamePanels panel) const;

    // --- scores and marks ---
    void UpdatePlayerScore(std::int32_t score, const std::string& combo);
    void UpdateOpponentScore(std::int32_t score);
    void WrongImageShow(std::int32_t index);

    // --- timers, invite, solo ---
    void MatchmakingTimerStart(std::int32_t time);
    void ReduceTimer();
    void InviteFrdPanelDataSet(bool isPrivateTable, const PrivateTableInfo& info);
    void SetSoloGameplayUI();
    void ResetData();

    // --- results, rejoin, alerts, leaving ---
    void GameOverDataSet(const GameOverMain& message);
    void WinningDataSet(const WinningRootMain& message);
    void SingleWinningDataSet(const SingleWinnerMain& message);
    void TieDataSet(const TieResMain& message);
    void RejoinDataSet(const RejoinMain& message);
    void AlertPopupSHow(const ShowPopupMain& message);
    void LeaveResToLobbyThrow(const LeaveTableResponse& response);
    // The leave control: asks the server to leave; its answer takes the player back.
    void LeaveButton();
    void BackToLobby();

    // The matchmaking seconds left, as shown.
    std::int32_t MatchmakingSecondsLeft() const { return matchmakingSeconds_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void SetText(engine::ui::Text* text, std::string value);
    void ShowMatchmakingSeconds();

    HookRegistration<std::int32_t> wrongImageRegistration_;
    HookRegistration<> soloRegistration_;
    std::int32_t matchmakingSeconds_ = 0;
};

}  // namespace Kalvex
