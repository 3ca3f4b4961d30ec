#pragma once
// Builds every message the fruit game sends, as complete JSON text; the
// caller hands the text to AllAction::DataSendToServer. Each operation
// returns exactly the text that goes out.

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Component.h"

namespace Kalvex {

class GameMaster;
class SocketMaster;
class UIManager;

class SocketEventSender : public engine::Component {
public:
    static constexpr std::int32_t kDeveloperMaximumSeat = 2;
    static constexpr std::size_t kDeveloperNameLength = 5;

    static inline SocketEventSender* instance = nullptr;
    // Set once the player asks for a new match at a private table.
    static inline bool isPrivateTableRematch = false;

    // The values a developer run (no host) signs up with; scene settings.
    struct DeveloperSignUp {
        std::string gameId;
        std::string lobbyId;
        std::string entryFee;
        std::string profilePic;
    };

    // --- scene links and settings ---
    const MGPSDK::SDKConfig* config = nullptr;
    SocketMaster* socketMaster = nullptr;
    GameMaster* gameMaster = nullptr;
    UIManager* uiManager = nullptr;
    DeveloperSignUp developer;

    std::string SendSignupData();
    std::string SendCutFruitData(std::int32_t fruitIndex);
    std::string ComboFruitSend(const std::vector<std::int32_t>& index);
    std::string SendMissFruit(std::int32_t index);
    std::string SendHeartBeatEvent();
    std::string SendLEAVEEvent();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    bool RunsOnSdk() const;
};

}  // namespace Kalvex
