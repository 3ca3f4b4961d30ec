#pragma once
// Receives every Ludo server push from the connection, reads its record once,
// keeps the last record of each kind and the turn values the play code reads,
// and calls the component that handles the event. Routing is by the message's
// own `en` through one table; a message that is not a JSON object, has no
// `en`, names no routed event or carries a record of the wrong shape is
// dropped with a log line, and every stored record and value stays as it was.
//
// Main thread only. Play code reads the stored records and never writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ModelCLass/LudoWire.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class SocketConnection;
class LudoNumberGsNew;
class CoockieMovement;
class LudoNumbersAcknowledgementHandler;
class HeartBeatManager;

class SocketNumberEvnetReceiver : public engine::Component {
public:
    SocketConnection* socketConnection = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    CoockieMovement* coockieMovement = nullptr;
    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    HeartBeatManager* heartBeatManager = nullptr;
    engine::SceneObject* tokenDefaultParent = nullptr;

    SignUpResponce signUpResponce;
    JoinTableResponce joinTableResponce;
    GameTimeStartData gameTimeStartData;
    UserTimeStart userTurnStart;
    TokenMove moveToken;
    AlertMessage alertMessage;
    BattleFinish battleFinish;
    TieBreakerModel tieBreaker;
    TurnMiss turnMiss;
    LeaveTableEvent leaveTableEvent;
    PopUp popUp;
    ScoreViewRes scoreViewRes;
    GameMainTimer gameMainTimer;
    DiceAnimationResponce diceAnimationResponce;
    LudoNumberEmojiDataClass::EmojiResponse emojiResponse;

    std::int32_t userStartIndex = 0;
    std::int32_t diceValue = 0;
    std::int32_t sixCount = 0;
    bool isSix = false;
    std::int32_t userTurnCount = 0;
    bool isExtraTurn = false;
    std::int32_t moveNumberAlltime = 0;
    std::int32_t maxPlayer = 0;
    // MOVE_TOKEN pushes read so far, so that an observer can tell two equal moves apart.
    std::int64_t moveTokenCount = 0;

    // The battle-finish entries the result board fills.
    std::vector<BattleFinish> ludoNumberBattleFinish;

    // Routes one message text (the push's inner object).
    void ReciveData(const std::string& responseJsonString);
    void SetCookiePosition();
    void TieBreaker(const std::string& data);

    // The event names the routing table handles.
    static std::vector<std::string_view> RoutedEvents();

private:
    using Route = void (SocketNumberEvnetReceiver::*)(const std::string& message, const nlohmann::json& object);
    struct Routing {
        LudoNumberEventList event;
        Route route;
    };
    static const Routing kRoutes[];

    void ConnectionSuccess(const std::string& message, const nlohmann::json& object);
    void JoinTable(const std::string& message, const nlohmann::json& object);
    void MainGameTimerStart(const std::string& message, const nlohmann::json& object);
    void GameTimerStart(const std::string& message, const nlohmann::json& object);
    void UserTurnStart(const std::string& message, const nlohmann::json& object);
    void DiceAnimationStarted(const std::string& message, const nlohmann::json& object);
    void MoveTokenPush(const std::string& message, const nlohmann::json& object);
    void TurnMissed(const std::string& message, const nlohmann::json& object);
    void UserExtraTimeStart(const std::string& message, const nlohmann::json& object);
    void LeaveTablePush(const std::string& message, const nlohmann::json& object);
    void ScoreCheck(const std::string& message, const nlohmann::json& object);
    void TieBreakerPush(const std::string& message, const nlohmann::json& object);
    void BattleFinishPush(const std::string& message, const nlohmann::json& object);
    void AlertPopup(const std::string& message, const nlohmann::json& object);
    void ShowPopup(const std::string& message, const nlohmann::json& object);
    void Emoji(const std::string& message, const nlohmann::json& object);
    void HeartBeat(const std::string& message, const nlohmann::json& object);
    void HeartBeatClient(const std::string& message, const nlohmann::json& object);

    // Reads `message` as R into `into`; false (logged, `into` untouched) when it does not read.
    template <class R>
    bool ReadInto(const std::string& message, R& into, std::string_view event);
    bool IsVariant(std::string_view mode) const;
};

}  // namespace LudoClassic
