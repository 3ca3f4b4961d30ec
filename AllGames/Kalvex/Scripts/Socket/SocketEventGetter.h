#pragma once
// The fruit game's receiver: every text the server sends arrives here through
// AllAction::SocketResponseGetter, is recognised by its "EVENT" name through
// one routing table, read once into the record of that name, and handed to
// the component that handles it. It handles the sign-up answer, the table
// join, the matchmaking wait and the start count-down itself.
//
// A text that is not JSON, has no "EVENT", names a message this game does not
// handle, or does not read as the record of its name, is dropped with a log
// line and changes nothing.
//
// It must not sit on the SocketMaster's object: that object is deactivated
// after a result, while the routines started here still run.

#include <string>

#include "Events/KalvexWire.h"
#include "Utility/Hook.h"
#include "engine/Component.h"

namespace Kalvex {

class GameMaster;
class MatchmakingHandler;
class SocketMaster;
class Spawner;
class UIManager;

class SocketEventGetter : public engine::Component {
public:
    // The name of the last message handled.
    static inline std::string responseString;
    // The current table; empty at first and after the player asks for a new match.
    static inline std::string tableIDStore;

    // The last "SIGNUP" answer; its id is the own id when the table is joined.
    SignupResponse signupResponse;
    bool hasSignupResponse = false;

    // --- scene links ---
    SocketMaster* socketMaster = nullptr;
    UIManager* uiManager = nullptr;
    GameMaster* gameMaster = nullptr;
    Spawner* spawner = nullptr;
    MatchmakingHandler* matchmaking = nullptr;

    void ReceiveDataFromServer(const std::string& data);

    // The last 8 characters of a table id after "#", as the header shows it.
    static std::string TableLabel(const std::string& tableId);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using Route = void (SocketEventGetter::*)(const MessageEnvelope& text);
    struct RouteTable;

    template <class Record, void (SocketEventGetter::*Handle)(const Record&)>
    void Read(const MessageEnvelope& text);

    void SignUpData(const SignupResponse& message);
    void JoinTable(const JointableResponseMain& message);
    void WaitingPlayertimer(const PlayertimerMain& message);
    void WaitingPlayertimer(std::int32_t time, bool isPrivateTable);
    void GameStartCountDown(const GameCountDown& message);
    void DefaultFruits(const FruitStoreMain& message);
    void RandomFruits(const FruitDetailDataMain& message);
    void RemoveFruits(const RemoveFruitMain& message);
    void OpponentScore(const OpponentScoreResMain& message);
    void MissFruit(const MissFruitMain& message);
    void GameOver(const GameOverMain& message);
    void Winner(const WinningRootMain& message);
    void SingleWinner(const SingleWinnerMain& message);
    void TieGame(const TieResMain& message);
    void Rejoined(const RejoinMain& message);
    void ShowPopup(const ShowPopupMain& message);
    void MatchNotFound(const MatchNotFoundMain& message);
    void LeaveTable(const LeaveTableResponse& message);
    void HeartBeat(const MessageEnvelope& text);

    // After a result the game talks to the server no more.
    void EndConnection(std::string_view purpose);
    void DeactivateSocketMaster();

    HookRegistration<const std::string&> responseRegistration_;
};

}  // namespace Kalvex
