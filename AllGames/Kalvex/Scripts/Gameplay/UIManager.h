#pragma once
// The fruit game's interface controller: the panels, the two player slots,
// the score and miss displays, the combo pictures, the juice splashes and the
// bomb flash, the matchmaking timer, the invite panel with share and copy, the
// solo layout, the interface reset that every (re)connection starts with, and
// the screens that end or resume a match: the own game over, the three result
// flows, the rejoin with its resume count-down, server alerts, leaving and a
// new match. Everything here follows server messages; nothing decides a score.
//
// The component spreads over several files: UIManager.cpp (panels, scores,
// timers, resets), UIManagerEffects.cpp (combo, splash, bomb flash),
// UIManagerResults.cpp (game over and results), UIManagerRejoin.cpp (rejoin,
// resume count-down, alerts, leaving, new match).
//
// Threading: main thread only, like every component.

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
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/TweenHandle.h"
#include "engine/Vec2.h"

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
class Imageloader;
class MatchmakingHandler;
class SocketMaster;
class Spawner;

// The banner the result screen shows; None shows none.
enum class GameResultState : std::int32_t { None = 0, WaitingOpponent = 1, Won = 2, Lost = 3, Tie = 4 };

class UIManager : public engine::Component {
public:
    using PicturePtr = std::shared_ptr<engine::render::Picture>;

    static constexpr int kMissMarkCount = 3;
    static constexpr double kMatchmakingTickSeconds = 1.0;
    static constexpr double kGameOverPanelDelaySeconds = 0.5;
    static constexpr double kPanelPopSeconds = 0.25;
    // The result flows' waits: the first screen, the own game over, the
    // single winner's score, and the reveal before the buttons wake.
    static constexpr double kResultFirstWaitSeconds = 0.5;
    static constexpr double kGameOverWaitSeconds = 4.0;
    static constexpr double kSingleWinnerScoreSeconds = 2.15;
    static constexpr double kResultRevealSeconds = 4.1;
    // The resume count-down after a rejoin, and the impulses that send what a
    // pause froze on its way up again.
    static constexpr double kResumeTickSeconds = 1.0;
    static constexpr float kFruitReleaseImpulse = 20.0f;
    static constexpr float kBombReleaseImpulse = 18.0f;
    // The biggest combo the server reports; comboSprites holds one picture per size up to it.
    static constexpr int kMaxComboSize = 8;

    static inline UIManager* instance = nullptr;
    // The own score as the server last reported it; the best score is kept from it.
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
    // Seconds left of the resume count-down.
    std::int32_t cowndown = 0;
    PrivateTableInfo privateTableInfo;
    // Thrown objects frozen by a pause, released by the resume count-down.
    std::vector<engine::SceneObject*> oldFruitList;
    std::vector<engine::SceneObject*> oldBombList;
    // The bomb flash's animations, which the resets stop.
    std::vector<engine::TweenHandle> tweenList;
    // The last avatar downloaded for a result screen.
    PicturePtr userSprite;

    // --- scene links ---
    GameMaster* gameMaster = nullptr;
    MatchmakingHandler* matchmaking = nullptr;
    Spawner* spawner = nullptr;
    SocketMaster* socketMaster = nullptr;
    // Downloads the result screens' avatars.
    Imageloader* imageloader = nullptr;
    std::array<engine::SceneObject*, kGamePanelCount> allGamePanels{};
    std::array<PlayerData, 2> playerDetails;
    std::array<engine::ui::Image*, kMissMarkCount> wrongImages{};
    PicturePtr writeSprite;
    PicturePtr wrongSprite;
    // Combo pictures by size (the position is the size; sizes below 2 have none).
    std::vector<PicturePtr> comboSprites;
    // The carrier of a combo picture, made under comboParent at each combo.
    engine::ObjectTemplate comboMainSpriteObj;
    engine::SceneObject* comboParent = nullptr;
    // Juice splash shapes, and the carrier made under splashParent at each cut.
    std::vector<PicturePtr> splashSprites;
    engine::ObjectTemplate mainSplash;
    engine::SceneObject* splashParent = nullptr;
    // The full-screen bomb flash.
    engine::ui::Image* splashImage = nullptr;
    engine::ui::Text* currentScoreText = nullptr;
    engine::ui::Text* gameoverScoreText = nullptr;
    engine::ui::Text* reasonTxt = nullptr;
    engine::ui::Text* matchmakingTimertxt = nullptr;
    engine::ui::Text* realTimeText = nullptr;
    engine::ui::Text* tebleID = nullptr;
    engine::ui::Text* messageText = nullptr;
    engine::ui::Text* tableCodeText = nullptr;
    // Every place that shows "BEST : " and the stored best score.
    std::vector<engine::ui::Text*> bestScoreText;
    // Shown on the result screens when the match set a new best score.
    std::vector<engine::SceneObject*> newBestObjects;
    engine::SceneObject* copiedText = nullptr;
    engine::SceneObject* cowndownObj = nullptr;
    engine::ui::Text* cowndownTimertxt = nullptr;
    engine::ui::Button* backToLobby = nullptr;
    // The question the in-game leave control asks, over the match.
    engine::SceneObject* leaveConfirmation = nullptr;
    engine::ui::Button* playBattle = nullptr;
    // The new-match button's fill, which grows while the button waits.
    engine::ui::Image* newBattleAnim = nullptr;
    // The solo result's buttons, restarted (popped in again) when it shows.
    engine::SceneObject* submitBtnAnimator = nullptr;
    engine::SceneObject* opponentPlayer = nullptr;
    engine::SceneObject* vrsIcon = nullptr;
    engine::SceneObject* resultButtonSlot = nullptr;
    engine::SceneObject* resultScreen = nullptr;
    engine::SceneObject* soloResultScreen = nullptr;
    engine::SceneObject* waitingOpponentText = nullptr;
    // The header's score of a solo match.
    engine::SceneObject* soloScore = nullptr;
    // The result banners, one per GameResultState but None.
    engine::SceneObject* waitingOpponent = nullptr;
    engine::SceneObject* youWon = nullptr;
    engine::SceneObject* youLost = nullptr;
    engine::SceneObject* gameTie = nullptr;
    // The result screen's avatar frames and their three looks.
    engine::ui::Image* playerOneFrame = nullptr;
    engine::ui::Image* playerTwoFrame = nullptr;
    PicturePtr frameSprite;
    PicturePtr winFrameSprite;
    PicturePtr tieFrameSprite;

    // --- panels ---
    void OnlyOnePanelOn(GamePanels panel);
    void OnePanelOn(GamePanels panel);
    bool IsPanelActive(GamePanels panel) const;

    // --- scores and marks ---
    void UpdatePlayerScore(std::int32_t score, const std::string& combo);
    void UpdateOpponentScore(std::int32_t score);
    void WrongImageShow(std::int32_t index);
    // Keeps the best score from currentScore and shows it.
    void UpdateScore();

    // --- effects ---
    void ComboSpriteShow(engine::Vec2 showPosition, std::int32_t index);
    void CreateSplash(engine::SceneObject& fruitPos, engine::Color fruitColor, float angle);
    // The full-screen flash at the end of a bomb's explosion.
    void SplashScreenAnimation();

    // --- timers, invite, solo ---
    void MatchmakingTimerStart(std::int32_t time);
    void ReduceTimer();
    void InviteFrdPanelDataSet(bool isPrivateTable, const PrivateTableInfo& info);
    void NativeShare();
    void CopyText();
    void SetSoloGameplayUI();
    void ResetData();
    // On the shared reset hook: back to the matchmaking screen before a new match.
    void ResetAllGame();

    // --- results ---
    void GameOverDataSet(const GameOverMain& message);
    void WinningDataSet(const WinningRootMain& message);
    void SingleWinningDataSet(const SingleWinnerMain& message);
    void TieDataSet(const TieResMain& message);
    void SetGameResultState(GameResultState state);

    // --- rejoin, alerts, leaving, new match ---
    void RejoinDataSet(const RejoinMain& message);
    void CowndownTimer();
    void AlertPopupSHow(const ShowPopupMain& message);
    void LeaveResToLobbyThrow(const LeaveTableResponse& response);
    // Asks the server to leave; its answer takes the player back.
    void LeaveButton();
    // The in-game leave control asks first: leaving mid-match gives the match
    // away, so one stray tap must not do it. Yes asks the server, no goes back
    // to the match; the match runs on meanwhile (the server does not wait).
    void OpenLeaveConfirmation();
    void LeaveYesButton();
    void LeaveNoButton();
    bool IsLeaveConfirmationOpen() const;
    void BackToLobby();
    // The new-match control.
    void LoadScene();
    // An avatar address for one image; a failed download leaves its picture.
    void SetProfile(engine::ui::Image* profile, const std::string& url);
    void LoadImage(engine::ui::Image* profile, const std::string& url);

    // The matchmaking seconds left, as shown.
    std::int32_t MatchmakingSecondsLeft() const { return matchmakingSeconds_; }
    // Which banner the result screen shows (None when none is shown).
    GameResultState ShownResultState() const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void SetText(engine::ui::Text* text, std::string value);
    // A dialog's content grows from nothing as it opens.
    void PopIn(engine::SceneObject& content);
    void ShowMatchmakingSeconds();
    // What both resets share: timers, tweens, texts, flags and marks.
    void ClearMatchInterface();
    void StopFlash();
    void SetAllMarks(const PicturePtr& picture);
    void StopChannels();
    void StopMusic();
    void StartMusic();
    void PlayCountDownTick();
    void RestartNewBattleFill();
    // Ends the connection for good, as after a result.
    void EndConnection(const std::string& purpose);

    engine::Routine GameOverFlow(GameOverMain message);
    engine::Routine WinningFlow(WinningRootMain message);
    engine::Routine SingleWinningFlow(SingleWinnerMain message);
    engine::Routine TieFlow(TieResMain message);
    void FillResultSlot(const PlayerDetail& entry, bool withFrame);
    void FillSoloResult(const std::string& name, std::int32_t score, const std::string& avatar);
    void KeepOwnFinalScore(std::int32_t finalScore);
    void ShowResultButtons();
    void ShowBeatenScoreScreen(const std::vector<PlayerDetail>& players);

    void RestoreRunningMatch(const RejoinData& table);
    void ShowFinishedTable(const RejoinData& table);
    void LifeSpriteSet(const RejoinData& table);
    void PlayerDataSet(const RejoinData& table);
    void UserReconnect(std::size_t slot, const PlayersDetail& player, const std::string& name);
    void ReleaseFrozen();

    HookRegistration<std::int32_t> wrongImageRegistration_;
    HookRegistration<> soloRegistration_;
    HookRegistration<engine::Vec2, std::int32_t> comboRegistration_;
    HookRegistration<engine::SceneObject&, engine::Color, float> splashRegistration_;
    HookRegistration<> resetRegistration_;
    std::int32_t matchmakingSeconds_ = 0;
    // The best score stored before this match's end, to tell a new best.
    std::int32_t bestBeforeMatch_ = 0;
};

}  // namespace Kalvex
