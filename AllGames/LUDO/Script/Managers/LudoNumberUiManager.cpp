#include "LUDO/Script/Managers/LudoNumberUiManager.h"

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/SpinnerAnimator.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberUiManager";

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

}  // namespace

LudoNumberUiManager::~LudoNumberUiManager() { *alive_ = false; }

// A match is watched, not touched, for long stretches: the screen must not
// dim and lock while the other players take their turns.
void LudoNumberUiManager::OnStart() { engine::platform::DeviceServices::Current().SetKeepAwake(true); }

void LudoNumberUiManager::ReconntionAnimation() {
    engine::Log::Info(kLogName, "ReconntionAnimation || shown");
    Show(reconnationPanel, true);
    Show(FTUEReconnationPanel, true);
    if (reconnationAnimator != nullptr)
        reconnationAnimator->SetEnabled(true);
}

void LudoNumberUiManager::StopReconntionAnimation() {
    Show(reconnationPanel, false);
    Show(FTUEReconnationPanel, false);
    if (reconnationAnimator != nullptr)
        reconnationAnimator->SetEnabled(false);
}

bool LudoNumberUiManager::IsReconnectionShown() const {
    return reconnationPanel != nullptr && reconnationPanel->ActiveSelf();
}

void LudoNumberUiManager::HideOnServerExitPanel() {
    engine::Log::Info(kLogName, "HideOnServerExitPanel || leaving");
    if (ludoNumberGsNew != nullptr)
        Show(ludoNumberGsNew->alertPanel, false);
    if (gameManager != nullptr)
        gameManager->OnClickExit();
}

void LudoNumberUiManager::SocketResetOnResultScreen() {
    engine::Log::Info(kLogName, "SocketResetOnResultScreen || closing the connection");
    if (ludoNumbersAcknowledgementHandler != nullptr)
        ludoNumbersAcknowledgementHandler->tableId.clear();
    if (socketConnection == nullptr)
        return;
    socketConnection->FoceFullySocketDisconnet();
    // The connection shares its object with the scene's other managers, the
    // HUD among them: only the connection itself stops.
    socketConnection->SetEnabled(false);
    // Nothing will reconnect: the overlay that the forced close raises would
    // only cover the way out.
    StopReconntionAnimation();
}

}  // namespace LudoClassic
