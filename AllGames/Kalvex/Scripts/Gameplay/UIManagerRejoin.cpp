// UIManager: the rejoin that restores a match after a reconnect, its resume
// count-down that releases what a pause froze, the server's alerts, leaving
// the table, the return to the host, and a new match.
#include <cmath>

#include "Events/GameState.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/ThrownBodies.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/DisplayName.h"
#include "Socket/SocketEventGetter.h"
#include "Socket/SocketEventSender.h"
#include "Socket/SocketMaster.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";
constexpr std::string_view kCowndownCall = "CowndownTimer";
constexpr std::string_view kYou = "You";
// Positions inside a player slot's text and picture lists. A two-player result uses name 2 and
// score 1; a solo result uses name 3, score 2 and avatar 3.
constexpr std::size_t kResultName = 2;
constexpr std::size_t kResultScore = 1;
constexpr std::size_t kSoloName = 3;
constexpr std::size_t kSoloScore = 2;
constexpr std::size_t kSoloAvatar = 3;

// Gives null instead of reading past the end when a slot's list is shorter than asked: with two
// entries, position 2 gives null.
template <class T>
T* At(const std::vector<T*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

bool Is(const std::string& state, GameState name) { return state == GameStateName(name); }

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// The direction a spawn point throws along: its up, turned by its rotation.
engine::Vec2 UpOf(const engine::SceneObject* origin) {
    // Without a spawn point the angle is zero, so the direction is straight up.
    const float radians = origin != nullptr ? origin->transform.rotation * kDegreesToRadians : 0.0f;
    // Rotation turns counterclockwise: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
    return {-std::sin(radians), std::cos(radians)};
}

// Unfreezes a thrown object and, when it was on its way up, sends it up again
// along its spawn point's up direction; one that was falling falls from where
// it stopped.
void Release(engine::SceneObject& thrown, engine::SceneObject* origin, float velocityY, float impulse) {
    ThrownBodies::Release(thrown);
    // Its own body starts afresh from where it stopped; its halves, if any,
    // fly on as they were flying.
    engine::physics::PhysicsBody* body = thrown.GetComponent<engine::physics::PhysicsBody>();
    if (body == nullptr)
        return;
    // The old speed is dropped, so the impulse below is all the upward motion the body gets.
    body->SetVelocity({0.0f, 0.0f});
    // Only the sign of velocityY counts, not its size, and zero is treated as falling. With an
    // unrotated origin and an impulse of 10, the body gets (0, 10).
    if (velocityY > 0.0f) {
        const engine::Vec2 up = UpOf(origin);
        body->AddImpulse({up.x * impulse, up.y * impulse});
    }
}

}  // namespace

// The steps before the branches run for every state. A state that matches none of the branches
// changes no panel and leaves the play flags as they were.
void UIManager::RejoinDataSet(const RejoinMain& message) {
    const RejoinData& table = message.data.rejoinData;
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(false);
    SocketEventGetter::tableIDStore = table.tableId;
    // An alert sets this to idle, so a rejoin has to put it back to run.
    if (gameMaster != nullptr)
        gameMaster->gameState = GameMaster::GameState::run;
    engine::Log::Info(kLogName, "RejoinDataSet: table " + table.tableId + " in state " + table.state + ", " +
                                    std::to_string(table.life) + " lives left");

    // Both states lead to the result screen; ShowFinishedTable tells them apart, because after
    // GAME_FINISHED a two-player opponent may still be playing.
    if (Is(table.state, GameState::GAME_FINISHED) || Is(table.state, GameState::WINNER)) {
        ShowFinishedTable(table);
    } else if (Is(table.state, GameState::WAITING_FOR_PLAYERS)) {
        isBladeShow = false;
        OnlyOnePanelOn(GamePanels::MatchcMaking);
        if (gameMaster != nullptr)
            gameMaster->isPlay = false;
        if (matchmaking != nullptr) {
            matchmaking->isStop = false;
            // Cancelling is possible only while players are awaited; RestoreRunningMatch switches
            // the same button off.
            if (matchmaking->cancleButton != nullptr)
                matchmaking->cancleButton->SetInteractable(true);
            matchmaking->ChangeProfile();
        }
    } else if (Is(table.state, GameState::ROUND_STARTED) || Is(table.state, GameState::ROUND_TIMER_STARTED)) {
        RestoreRunningMatch(table);
    }
}

void UIManager::ShowFinishedTable(const RejoinData& table) {
    // Without a game master the table is treated as a two-player one.
    const bool solo = gameMaster != nullptr && gameMaster->gameplayMode == GameMaster::GameplayMode::solo;
    const bool tableOver = Is(table.state, GameState::WINNER);
    // A table that is over has nothing more to say, and neither has a solo game.
    if (solo || tableOver)
        EndConnection(table.state);
    if (gameMaster != nullptr)
        gameMaster->isPlay = false;
    isBladeShow = false;
    // Set whoever won, just as the timed result flows do.
    isWin = true;
    OnlyOnePanelOn(GamePanels::ResultScreen);
    for (std::size_t i = 0; i < table.playersDetail.size(); ++i) {
        const PlayersDetail& player = table.playersDetail[i];
        const std::string name = MGPSDK::ShortDisplayName(player.profile.username);
        // The server's score replaces the local one, whichever layout is filled below.
        if (player.profile.userId == userOwnId)
            KeepOwnFinalScore(player.score);
        // A solo table fills the solo positions of slot 0 from its first entry and stops there.
        if (solo) {
            PlayerData& own = playerDetails[0];
            SetText(At(own.playerNameText, kSoloName), name);
            SetText(At(own.playerScoreText, kSoloScore), std::to_string(player.score));
            SetProfile(At(own.userProfilesPics, kSoloAvatar), player.profile.profilePic);
            break;
        }
        // Each player in their own slot, whatever the list's order.
        PlayerData& slot = playerDetails[player.profile.userId == userOwnId ? 0 : 1];
        SetText(At(slot.playerNameText, kResultName), name);
        SetText(At(slot.playerScoreText, kResultScore), std::to_string(player.score));
    }
    if (solo || tableOver) {
        // Nothing more comes from the server: the player may leave or play again.
        SetGameResultState(GameResultState::None);
        ShowResultButtons();
    } else {
        // The own game is over; the other player is still playing.
        isGameOver = true;
        SetGameResultState(GameResultState::WaitingOpponent);
    }
}

void UIManager::RestoreRunningMatch(const RejoinData& table) {
    if (tebleID != nullptr)
        tebleID->SetText(SocketEventGetter::TableLabel(table.tableId));
    if (matchmaking != nullptr && matchmaking->cancleButton != nullptr)
        matchmaking->cancleButton->SetInteractable(false);
    if (gameMaster != nullptr)
        gameMaster->isPlay = true;
    // The blade is allowed to show from here, but BladeSpawn gets its own flag only when the
    // count-down ends.
    isBladeShow = true;
    isRejoin = true;
    Spawner::isSpawn = true;
    if (gameMaster != nullptr) {
        if (gameMaster->titleObject != nullptr)
            gameMaster->titleObject->SetActive(false);
    }
    OnlyOnePanelOn(GamePanels::Gameplay);

    // A second rejoin during a count-down must start it afresh, so the earlier repeating call is
    // removed before the new one is set up.
    CancelCall(kCowndownCall);
    if (cowndownObj != nullptr)
        cowndownObj->SetActive(true);
    cowndown = table.rejoinCountDown;
    // The server's number shows at once, before the first tick; zero or less shows an empty text.
    SetText(cowndownTimertxt, cowndown > 0 ? std::to_string(cowndown) : std::string());
    PlayCountDownTick();
    StartMusic();
    // With nothing to count, the first call comes without delay and goes straight to the release.
    CallRepeating(std::string(kCowndownCall), cowndown > 0 ? kResumeTickSeconds : 0.0, kResumeTickSeconds,
                  [this] { CowndownTimer(); });

    LifeSpriteSet(table);
    PlayerDataSet(table);
}

void UIManager::LifeSpriteSet(const RejoinData& table) {
    // Lives left: 2 marks the last position, 1 the last two, 0 all three.
    const int used = table.life >= 0 && table.life < kMissMarkCount ? kMissMarkCount - table.life : 0;
    // Every mark is written one way or the other, so none keeps its look from before the
    // reconnect.
    for (int i = 0; i < kMissMarkCount; ++i) {
        engine::ui::Image* mark = wrongImages[static_cast<std::size_t>(i)];
        if (mark != nullptr)
            mark->SetPicture(i >= kMissMarkCount - used ? wrongSprite : writeSprite);
    }
}

// Players are told apart by id, not by their place in the list: the own entry goes to slot 0 and
// is called "You", another one goes to slot 1.
void UIManager::PlayerDataSet(const RejoinData& table) {
    for (const PlayersDetail& player : table.playersDetail) {
        if (player.profile.userId == userOwnId) {
            UserReconnect(0, player, std::string(kYou));
            // The running score continues from the server's value, not from what was counted
            // before the connection broke.
            currentScore = player.score;
            SetText(currentScoreText, std::to_string(player.score));
        } else {
            UserReconnect(1, player, player.profile.username);
        }
    }
}

// Puts the name in all of the slot's name texts but the score only in its first score text, which
// leaves the result positions alone.
void UIManager::UserReconnect(std::size_t slot, const PlayersDetail& player, const std::string& name) {
    PlayerData& data = playerDetails[slot];
    for (engine::ui::Text* text : data.playerNameText)
        SetText(text, MGPSDK::ShortDisplayName(name));
    SetText(At(data.playerScoreText, 0), std::to_string(player.score));
    // The picture travels as an event instead of being set here; the flag is true for the other
    // player's slot.
    AllAction::SetProfileTexture.Invoke(slot == 1, player.profile.profilePic);
}

// One tick of the resume count-down. From 3 the player sees 3, then 2, 1 and "Go" on the next
// three ticks, and the fourth tick releases the frozen objects.
void UIManager::CowndownTimer() {
    if (cowndown > 0) {
        // Read again on each counting tick, so the last reading, at "Go", decides which lists
        // ReleaseFrozen walks.
        isFruitUnavailable = oldFruitList.empty();
        isBombUnavailable = oldBombList.empty();
        --cowndown;
        SetText(cowndownTimertxt, std::to_string(cowndown));
        PlayCountDownTick();
        // Zero is never left on screen as a number; "Go" replaces it and stays until the next tick
        // does the release.
        if (cowndown == 0)
            SetText(cowndownTimertxt, LanguageHandler::GetDynamicTextString("Go"));
        return;
    }
    if (BladeSpawn::instance != nullptr)
        BladeSpawn::instance->isBlade = true;
    // A negative count from the server also ends up as zero.
    cowndown = 0;
    if (cowndownObj != nullptr)
        cowndownObj->SetActive(false);
    ReleaseFrozen();
    // The call repeats until it is cancelled, so without this the release would be tried again on
    // every later tick.
    CancelCall(kCowndownCall);
}

// Each kind is handled only while its flag says something is waiting. The flag is set back first
// and the list emptied last, so a repeated call throws nothing twice.
void UIManager::ReleaseFrozen() {
    if (!isFruitUnavailable) {
        isFruitUnavailable = true;
        for (engine::SceneObject* fruit : oldFruitList) {
            // An object may have been destroyed while it was held in the list; it is skipped and
            // goes when the list is cleared.
            if (fruit == nullptr || fruit->IsDestroyed())
                continue;
            auto* controller = fruit->GetComponent<FruitController>();
            if (controller != nullptr)
                controller->SetEnabled(true);
            // Without a controller there is no origin and no speed, so the fruit is unfrozen and
            // simply falls.
            Release(*fruit, controller != nullptr ? controller->fruitOrigin : nullptr,
                    controller != nullptr ? controller->velocityY : 0.0f, kFruitReleaseImpulse);
        }
        oldFruitList.clear();
    }
    // Bombs follow the same steps with their own impulse; instead of a controller being enabled,
    // the fuse is played again.
    if (!isBombUnavailable) {
        isBombUnavailable = true;
        for (engine::SceneObject* bomb : oldBombList) {
            if (bomb == nullptr || bomb->IsDestroyed())
                continue;
            auto* controller = bomb->GetComponent<Bomb>();
            Release(*bomb, controller != nullptr ? controller->bombOrigin : nullptr,
                    controller != nullptr ? controller->velocityY : 0.0f, kBombReleaseImpulse);
            if (controller != nullptr)
                controller->PlayFuse();
        }
        oldBombList.clear();
    }
}

// --- alerts and leaving ---

void UIManager::AlertPopupSHow(const ShowPopupMain& message) {
    if (gameMaster != nullptr)
        gameMaster->gameState = GameMaster::GameState::idle;
    // A redirect comes before the popup: the player leaves at once and the message is not shown.
    if (message.data.isRedirectToPlatform) {
        engine::Log::Info(kLogName, "The server sends the player back to the platform");
        BackToLobby();
        return;
    }
    if (socketMaster != nullptr)
        socketMaster->isSignupReceived = true;
    OnePanelOn(GamePanels::AlerPopup);
    // Without a language handler the general message is used.
    const bool french =
        LanguageHandler::instance != nullptr && LanguageHandler::instance->selectLanguage == Langauge::FR;
    SetText(messageText, french ? message.data.frMessage : message.data.message);
}

void UIManager::LeaveResToLobbyThrow(const LeaveTableResponse& response) {
    // The server reports any player's leaving; only the own one takes this player out.
    if (response.data.userId != userOwnId) {
        engine::Log::Info(kLogName, "Player " + response.data.userId + " left the table");
        return;
    }
    BackToLobby();
}

// Only asks the server to leave. The way back to the lobby starts when the answer reaches
// LeaveResToLobbyThrow.
void UIManager::LeaveButton() {
    if (SocketEventSender::instance == nullptr)
        return;
    AllAction::DataSendToServer.Invoke(SocketEventSender::instance->SendLEAVEEvent());
}

void UIManager::OpenLeaveConfirmation() {
    // A dialog that is already open is left alone, so its pop-in does not start over.
    if (leaveConfirmation == nullptr || leaveConfirmation->ActiveSelf())
        return;
    leaveConfirmation->SetActive(true);
    if (engine::SceneObject* content = leaveConfirmation->FindChild("Content"))
        PopIn(*content);
}

void UIManager::LeaveYesButton() {
    if (!IsLeaveConfirmationOpen())
        return;
    // Hidden before the request goes out, so a second press fails the check above and sends
    // nothing.
    leaveConfirmation->SetActive(false);
    LeaveButton();
}

void UIManager::LeaveNoButton() {
    if (leaveConfirmation != nullptr)
        leaveConfirmation->SetActive(false);
}

bool UIManager::IsLeaveConfirmationOpen() const {
    // Counts the parents too: a dialog that is switched on under a hidden parent is not open.
    return leaveConfirmation != nullptr && leaveConfirmation->ActiveInHierarchy();
}

void UIManager::BackToLobby() {
    // Nothing of the match goes on behind the host: no connection, no timers, no sound.
    ClearMatchInterface();
    if (socketMaster != nullptr) {
        // The connection is closed while its object is still active; the object is switched off
        // afterwards. EndConnection keeps the same order.
        socketMaster->ForcefullySocketDisconnect("back to the lobby");
        socketMaster->Object().SetActive(false);
    }
    // A missing socket master counts as running under the host. The game quits by itself only when
    // it runs alone or there is no host manager to return to.
    const bool underHost = socketMaster == nullptr || socketMaster->isGameRunOnSDK;
    if (underHost && MGPSDK::MGPGameManager::instance != nullptr) {
        MGPSDK::MGPGameManager::instance->OnClickQuite();
        return;
    }
    engine::Log::Info(kLogName, "Back to the lobby: the game ends");
    GetRuntime().RequestQuit();
}

void UIManager::EndConnection(const std::string& purpose) {
    if (socketMaster == nullptr)
        return;
    socketMaster->ForcefullySocketDisconnect(purpose);
    socketMaster->Object().SetActive(false);
}

void UIManager::LoadScene() {
    // Blocks a second press while the new match is being set up; ShowResultButtons enables the
    // button again.
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    SocketEventSender::isPrivateTableRematch = true;
    SocketEventGetter::tableIDStore.clear();
    if (socketMaster == nullptr)
        return;
    // The old match's data is cleared first. The object was switched off when the connection
    // ended, so it must be active again before the socket starts.
    socketMaster->ResetSceneData();
    socketMaster->Object().SetActive(true);
    socketMaster->SocketInitialize();
}

}  // namespace Kalvex
