/*
 * Runs the dashboard where the player picks a Ludo mode and presses play. A choice is only written
 * to the shared launch configuration and highlighted; pressing play derives the lobby from it.
 * Play then either reloads the scene, when it was built for another mode, or opens the socket and
 * places the tokens in the scene as it stands.
 */
#include "LUDO/Script/Managers/DashBoardManager.h"

#include <array>

#include "LUDO/Script/ModelCLass/LudoVariant.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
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

// Clearing all three first keeps at most one button highlighted. A null button leaves none
// highlighted.
void DashBoardManager::Highlight(engine::ui::Image* button) {
    ResetButton();
    if (button != nullptr)
        button->SetPicture(yesButtonSprite);
}

// Without a configuration the button still lights up, but the choice is not stored.
void DashBoardManager::Choose(engine::ui::Image* button, const char* gameModeName) {
    Highlight(button);
    if (MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config())
        config->data.lobbyData.gameModeName = gameModeName;
    engine::Log::Info(kLogName, std::string("Chooses ") + gameModeName);
}

// An unknown or empty mode gives null, which ShowConfiguredMode turns into no highlight.
engine::ui::Image* DashBoardManager::ButtonOf(std::string_view gameModeName) const {
    if (gameModeName == kLudoClassicMode)
        return classicButton;
    if (gameModeName == kLudoDiceMode)
        return diceButton;
    if (gameModeName == kLudoNumberMode)
        return numberButton;
    return nullptr;
}

void DashBoardManager::ShowConfiguredMode() {
    const MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config();
    Highlight(config != nullptr ? ButtonOf(config->data.lobbyData.gameModeName) : nullptr);
}

// data() passes no length, so the mode constants must be null-terminated.
void DashBoardManager::ClickOnClassicButton() { Choose(classicButton, kLudoClassicMode.data()); }

void DashBoardManager::ClickOnNumberButton() { Choose(numberButton, kLudoNumberMode.data()); }

void DashBoardManager::ClickOnDiceButton() { Choose(diceButton, kLudoDiceMode.data()); }

// The lobby follows from the mode, so this must run after the last choice. The event manager's
// guest lobby is kept equal to it.
void DashBoardManager::ChangeLobbyId() {
    MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config();
    if (config == nullptr)
        return;
    auto& lobby = config->data.lobbyData;
    lobby._id = LobbyIdOf(lobby.gameModeName);
    if (ludoNumberEventManager != nullptr)
        ludoNumberEventManager->settings.guestLobbyId = lobby._id;
    engine::Log::Info(kLogName, "ChangeLobbyId || " + lobby.gameModeName + " plays in lobby " + lobby._id);
}

void DashBoardManager::ClickOnPLayButton() {
    if (dashBordPanal != nullptr)
        dashBordPanal->SetActive(false);
    // Runs before the reload check, so the lobby is already in the configuration whichever branch
    // follows.
    ChangeLobbyId();
    auto* launcher = MGPSDK::MGPGameManager::instance;
    if (launcher != nullptr)
        launcher->dashboardPlayed = true;
    const MGPSDK::SDKConfig* config = LudoClassic::SocketConnection::Config();
    // With no configuration this falls back to the built mode, so no reload follows. A scene built
    // for CLASSIC reloads when DICE is chosen; an empty built mode never causes a reload.
    const std::string played = config != nullptr ? config->data.lobbyData.gameModeName : builtGameModeName;
    if (!builtGameModeName.empty() && played != builtGameModeName) {
        engine::Log::Info(kLogName, "ClickOnPLayButton || the scene is built anew for " + played);
        // The scene goes with this component: nothing may follow the load.
        engine::Runtime& runtime = GetRuntime();
        runtime.LoadScene(runtime.CurrentScene().Name());
        return;
    }
    if (SocketConnection != nullptr) {
        // The wait is lifted before the socket is created, so CreateSocket already runs with the
        // flag off.
        SocketConnection->waitsForDashboard = false;
        SocketConnection->CreateSocket();
    }
    // CLASSIC tokens start in their yard and stay there.
    if (played != kLudoClassicMode)
        SetCookiePosition();
}

void DashBoardManager::SetCookiePosition() {
    if (ludoNumberGsNew != nullptr)
        CookieStartPositions::Apply(ludoNumberGsNew->ludoNumberPlayerControl);
}

}  // namespace LudoClassic
