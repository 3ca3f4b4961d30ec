#include "LUDO/Script/Managers/DashBoardManager.h"

#include <array>

#include "LUDO/Script/ModelCLass/LudoVariant.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "DashBoardManager";
}

void DashBoardManager::ResetButton() {
    for (engine::ui::Image* button : {classicButton, numberButton, diceButton}) {
        if (button != nullptr)
            button->SetPicture(noButtonSprite);
    }
}

void DashBoardManager::Choose(engine::ui::Image* button, const char* gameModeName) {
    ResetButton();
    if (button != nullptr)
        button->SetPicture(yesButtonSprite);
    if (MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config())
        config->data.lobbyData.gameModeName = gameModeName;
}

void DashBoardManager::ClickOnClassicButton() { Choose(classicButton, kLudoClassicMode.data()); }

void DashBoardManager::ClickOnNumberButton() { Choose(numberButton, kLudoNumberMode.data()); }

void DashBoardManager::ClickOnDiceButton() { Choose(diceButton, kLudoDiceMode.data()); }

void DashBoardManager::ChangeLobbyId() {
    MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config();
    if (config == nullptr)
        return;
    auto& lobby = config->data.lobbyData;
    if (lobby.gameModeName == kLudoClassicMode) {
        lobby._id = kClassicLobbyId;
    } else if (lobby.gameModeName == kLudoDiceMode) {
        lobby._id = kDiceLobbyId;
    } else {
        lobby._id = kNumberLobbyId;
    }
    if (ludoNumberEventManager != nullptr)
        ludoNumberEventManager->settings.guestLobbyId = lobby._id;
    engine::Log::Info(kLogName, "ChangeLobbyId || " + lobby.gameModeName + " plays in lobby " + lobby._id);
}

void DashBoardManager::ClickOnPLayButton() {
    if (dashBordPanal != nullptr)
        dashBordPanal->SetActive(false);
    ChangeLobbyId();
    if (SocketConnection != nullptr)
        SocketConnection->CreateSocket();
    const MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config();
    // CLASSIC tokens start in their yard and stay there.
    if (config == nullptr || config->data.lobbyData.gameModeName != kLudoClassicMode)
        SetCookiePosition();
}

void DashBoardManager::SetCookiePosition() {
    if (ludoNumberGsNew != nullptr)
        CookieStartPositions::Apply(ludoNumberGsNew->ludoNumberPlayerControl);
}

}  // namespace LudoClassic
