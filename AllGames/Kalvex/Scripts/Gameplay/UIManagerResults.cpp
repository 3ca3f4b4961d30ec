// UIManager: the end of a match, the rejoin, the server's alerts and leaving.
#include "Gameplay/GameMaster.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Scripts/MGPGameManager.h"
#include "Socket/SocketEventSender.h"
#include "Socket/SocketMaster.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";

}  // namespace

// The result screens come with the match's end; until then each result is
// shown in the log with what a player would read on it.

void UIManager::GameOverDataSet(const GameOverMain& message) {
    isWin = true;
    isGameOver = true;
    engine::Log::Info(kLogName, "GameOverDataSet: final score " + std::to_string(message.data.final_score));
}

void UIManager::WinningDataSet(const WinningRootMain& message) {
    isWin = true;
    engine::Log::Info(kLogName, "WinningDataSet: winner " + message.data.userId + " of " +
                                    std::to_string(message.data.playerDetails.size()) + " player(s)");
}

void UIManager::SingleWinningDataSet(const SingleWinnerMain& message) {
    isWin = true;
    engine::Log::Info(kLogName,
                      "SingleWinningDataSet: winner " + message.data.userId + " (" + message.data.message + ")");
}

void UIManager::TieDataSet(const TieResMain& message) {
    isWin = true;
    engine::Log::Info(kLogName,
                      "TieDataSet: " + std::to_string(message.data.playerDetails.size()) + " player(s) level");
}

void UIManager::RejoinDataSet(const RejoinMain& message) {
    const RejoinData& table = message.data.rejoinData;
    if (gameMaster != nullptr)
        gameMaster->gameState = GameMaster::GameState::run;
    engine::Log::Info(kLogName, "RejoinDataSet: table " + table.tableId + " in state " + table.state + ", " +
                                    std::to_string(table.life) + " lives left");
}

void UIManager::AlertPopupSHow(const ShowPopupMain& message) {
    if (gameMaster != nullptr)
        gameMaster->gameState = GameMaster::GameState::idle;
    if (message.data.isRedirectToPlatform) {
        engine::Log::Info(kLogName, "The server sends the player back to the platform");
        BackToLobby();
        return;
    }
    if (socketMaster != nullptr)
        socketMaster->isSignupReceived = true;
    OnePanelOn(GamePanels::AlerPopup);
    const bool french =
        LanguageHandler::instance != nullptr && LanguageHandler::instance->selectLanguage == Langauge::FR;
    SetText(messageText, french ? message.data.frMessage : message.data.message);
}

void UIManager::LeaveResToLobbyThrow(const LeaveTableResponse& response) {
    if (response.data.userId != userOwnId) {
        engine::Log::Info(kLogName, "Player " + response.data.userId + " left the table");
        return;
    }
    BackToLobby();
}

void UIManager::LeaveButton() {
    if (SocketEventSender::instance == nullptr)
        return;
    AllAction::DataSendToServer.Invoke(SocketEventSender::instance->SendLEAVEEvent());
}

void UIManager::BackToLobby() {
    const bool underHost = socketMaster == nullptr || socketMaster->isGameRunOnSDK;
    if (underHost && MGPSDK::MGPGameManager::instance != nullptr) {
        MGPSDK::MGPGameManager::instance->OnClickQuite();
        return;
    }
    engine::Log::Info(kLogName, "Back to the lobby: the game ends");
    GetRuntime().RequestQuit();
}

}  // namespace Kalvex
