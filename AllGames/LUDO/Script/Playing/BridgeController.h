#pragma once
// The bridge between scenes: one process-wide instance that, once the lobby
// scene "LS" has loaded, hands the players of the match and the room's name
// to whoever waits for the game to start (the Ludo connection's game start).
//
// A second bridge that wakes while one is registered does not take over: the
// registered one is destroyed and `Instance` stays empty until a new bridge
// wakes alone. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace LudoClassic {

class BridgeController : public engine::Component {
public:
    static constexpr std::string_view kLobbySceneName = "LS";
    using StartGame = std::function<void(const std::vector<std::string>& userListOnMatch, const std::string& roomName)>;

    static inline BridgeController* Instance = nullptr;

    // Called, in order, when the lobby scene has loaded.
    std::vector<StartGame> StartGameScene;
    // The players of the match: their profile addresses.
    std::vector<std::string> userListOnMatch;
    std::string roomName = "Dummy";

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    int listener_ = 0;
};

}  // namespace LudoClassic
