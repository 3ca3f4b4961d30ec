/*
 * Registers one bridge as the shared instance and, when the lobby scene loads, calls the
 * subscribers in order with the match's players and the room name.
 */
#include "LUDO/Script/Playing/BridgeController.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void BridgeController::OnWake() {
    if (Instance != nullptr && Instance != this) {
        Instance->Object().Destroy();
        return;
    }
    Instance = this;
}

void BridgeController::OnEnabled() {
    // The callback holds this bridge's pointer, so it must be removed before the bridge goes away;
    // OnDisabled does that with the stored handle.
    listener_ = GetRuntime().AddSceneLoadedListener([this](const engine::Scene& scene) {
        if (scene.Name() != kLobbySceneName || StartGameScene.empty())
            return;
        // A copy: a subscriber may subscribe or leave while it is called.
        const std::vector<StartGame> subscribers = StartGameScene;
        for (const StartGame& start : subscribers)
            start(userListOnMatch, roomName);
    });
}

void BridgeController::OnDisabled() {
    GetRuntime().RemoveSceneLoadedListener(listener_);
    listener_ = 0;
}

void BridgeController::OnDestroyed() {
    // A bridge that was not registered must leave the pointer alone.
    if (Instance == this)
        Instance = nullptr;
}

}  // namespace LudoClassic
