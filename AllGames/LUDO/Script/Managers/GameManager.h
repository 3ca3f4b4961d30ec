#pragma once
// The Ludo scene's manager: starts every IStartable of the scene (inactive
// ones included) in one fixed pass, carries the scene-wide game state that
// the pause handling reads, pairs each request text with its event name and
// acknowledgement handler, and ends the module.

#include <cstdint>
#include <string>
#include <vector>

#include "LUDO/Script/Managers/IStartable.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class SocketConnection;
class LudoNumberEventManager;
class LudoNumbersAcknowledgementHandler;
class LudoNumberUiManager;

enum class GameState : std::int32_t { idel = 0, run = 1, playing = 2 };

class GameManager : public engine::Component {
public:
    static inline GameManager* instace = nullptr;

    bool gameRunOnSdk = true;
    SocketConnection* socketConnection = nullptr;
    LudoNumberEventManager* ludoNumberEventManager = nullptr;
    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    GameState gameState = GameState::idel;
    engine::SceneObject* emojiParent = nullptr;
    engine::SceneObject* emojiParentOppo = nullptr;
    std::string selfUserID;
    std::vector<IStartable*> initializeScipts;

    void Signup();
    void Reconnect();
    void LeaveTable();
    void DiceAnimation();
    void OnClickExit();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;
};

}  // namespace LudoClassic
