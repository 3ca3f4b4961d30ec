/*
 * Starts the scene's IStartable components, then serves as the sending side of four requests. Each
 * takes its text from ludoNumberEventManager, gives it to socketConnection with an event name, and
 * routes the answer to the matching method of ludoNumbersAcknowledgementHandler. These links are
 * plain pointers, so a request made without the socket or the text source returns without sending.
 * Leaving the game goes through the launcher when there is one and otherwise asks the runtime to
 * quit.
 */
#include "LUDO/Script/Managers/GameManager.h"

#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "ModelCLass/LudoNumberEventList.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace LudoClassic {

namespace {
constexpr const char* kLogName = "GameManager";
}

void GameManager::OnWake() {
    // The first manager to wake keeps the slot; a later one does not replace it.
    if (instace == nullptr)
        instace = this;
    // One finger at a time: a second touch never moves a second token.
    GetRuntime().GetInput().SetMultiTouchEnabled(false);
}

void GameManager::OnDestroyed() {
    // Only the registered manager clears the slot, so destroying a second one leaves the first
    // reachable.
    if (instace == this)
        instace = nullptr;
}

void GameManager::OnStart() {
    // Emptied first, so that a repeated pass does not start a component twice.
    initializeScipts.clear();
    for (engine::Component* component : GetRuntime().FindComponents<engine::Component>(true)) {
        // The list is complete before the first CustomStart() runs, so a component created during
        // the pass is not started by it.
        if (auto* startable = dynamic_cast<IStartable*>(component))
            initializeScipts.push_back(startable);
    }
    engine::Log::Info(kLogName, "list count " + std::to_string(initializeScipts.size()));
    // An error in one start-up ends the pass and travels on, as the scene's
    // own start-up would.
    for (IStartable* startable : initializeScipts)
        startable->CustomStart();
}

void GameManager::Signup() {
    if (socketConnection == nullptr || ludoNumberEventManager == nullptr)
        return;
    const auto text = ludoNumberEventManager->SignUpRequstData();
    // Without a request text the sign-up ends here silently, with no answer to wait for.
    if (!text)
        return;
    socketConnection->SendDataToSocket(
        *text,
        [this](const std::string& answer) {
            // The handler link is tested when the answer arrives, not when the request is sent, so
            // it may be set in between.
            if (ludoNumbersAcknowledgementHandler != nullptr)
                ludoNumbersAcknowledgementHandler->SignUpAcknowledged(answer);
        },
        std::string(kSignUpEventName));
}

void GameManager::Reconnect() {
    if (socketConnection == nullptr || ludoNumberEventManager == nullptr)
        return;
    const auto text = ludoNumberEventManager->Reconnect();
    if (!text) {
        engine::Log::Warning(kLogName, "RECONNECTION not sent: no sign-up answer yet");
        return;
    }
    socketConnection->SendDataToSocket(
        *text,
        [this](const std::string& answer) {
            if (ludoNumbersAcknowledgementHandler != nullptr)
                ludoNumbersAcknowledgementHandler->ReconnectAcknowledgement(answer);
        },
        std::string(kReconnectionEventName));
}

void GameManager::LeaveTable() {
    if (socketConnection == nullptr || ludoNumberEventManager == nullptr)
        return;
    socketConnection->SendDataToSocket(
        ludoNumberEventManager->SendLeaveTable(),
        [this](const std::string& answer) {
            if (ludoNumbersAcknowledgementHandler != nullptr)
                ludoNumbersAcknowledgementHandler->LeaveTable(answer);
        },
        std::string(EventName(LudoNumberEventList::LEAVE_TABLE)));
}

void GameManager::DiceAnimation() {
    if (socketConnection == nullptr || ludoNumberEventManager == nullptr)
        return;
    socketConnection->SendDataToSocket(
        ludoNumberEventManager->SendDiceAnimation(),
        [this](const std::string& answer) {
            if (ludoNumbersAcknowledgementHandler != nullptr)
                ludoNumbersAcknowledgementHandler->DiceAnimationStart(answer);
        },
        std::string(EventName(LudoNumberEventList::DICE_ANIMATION_STARTED)));
}

void GameManager::OnClickExit() {
    if (gameRunOnSdk) {
        // With a launcher the exit is handed over and the runtime is not asked to quit; without
        // one, control falls through to RequestQuit().
        if (MGPSDK::MGPGameManager::instance != nullptr) {
            MGPSDK::MGPGameManager::instance->OnClickQuite();
            return;
        }
        engine::Log::Warning(kLogName, "No launcher to return to; quitting");
    }
    GetRuntime().RequestQuit();
}

}  // namespace LudoClassic
