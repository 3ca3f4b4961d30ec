#pragma once
// Handles the answers to the client's requests and seats the players. The
// board has four slots: slot 0 is always the local player at the bottom, and
// slot k shows server seat (own seat + k) mod 4, so every player sees the
// board from the own seat. A sign-up answer ends in the rejoin routine
// (ReconntionData), which a fresh player and a returning one share.
//
// Main thread only.

#include <array>
#include <string>
#include <vector>

#include "ModelCLass/JoinTableResponce.h"
#include "ModelCLass/LeaveTableE.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace LudoClassic {

class SocketNumberEvnetReceiver;
class LudoNumberPlayerControl;
class LudoNumberUiManager;
class LudoNumberTostMessage;
class LudoNumberGsNew;
class SocketConnection;
class HeartBeatManager;
class EmojiHandler;

class LudoNumbersAcknowledgementHandler : public engine::Component {
public:
    static constexpr int kSeats = 4;
    static constexpr const char* kPlayerOwnIdSetting = "playerOwnId";
    static constexpr std::size_t kLongestShownName = 6;
    static constexpr double kClosePanelAfterRejoin = 0.9;
    // The restored turn follows the board by this much, once the tokens stand.
    static constexpr double kTurnAfterRejoin = 0.5;

    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    std::array<LudoNumberPlayerControl*, kSeats> ludoNumberPlayerControl{};
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    LudoNumberTostMessage* ludoNumberTostMessage = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    SocketConnection* socketConnection = nullptr;
    HeartBeatManager* heartBeatManager = nullptr;
    std::vector<LudoNumberPlayerControl*> ludoNumberPlayer;
    LeaveTableE leaveTableEData;
    int mySeatIndex = 0;
    std::string tableId;
    std::string tableState;
    int moveLeftTotalMove = 0;
    EmojiHandler* emojiHandler = nullptr;

    // The local player's user id as the last sign-up answer gave it.
    std::string playerOwnId() const;

    // The seat that board slot `slot` shows for local seat `localSeat`.
    static int SeatOfSlot(int localSeat, int slot) { return (localSeat + slot) % kSeats; }
    // A name of seven or more characters as its first six and "...".
    static std::string ShownName(const std::string& name);

    void SignUpAcknowledged(const std::string& data);
    void JoinTableAcknowledged(const std::string& data);
    void ArrangePlayer(JoinTableResponceData& d);
    void PlayerDataSet(int seatIndex, int refernceIndex);
    void MakeAllPlayerDisable();
    void LeaveTable(const std::string& data);
    void LeaveTable(const LeaveTableE& data);
    void TokenMove(const std::string& data);
    void DiceAnimationStart(const std::string& data);
    void ScoreViewAcknowledgement(const std::string& data);
    void HeartBeatReceived(const std::string& data);
    void ReconnectAcknowledgement(const std::string& data);
    void ReconntionData(const std::string& data);
    void RejoinArrangePlayer(const std::vector<PlayerInfoData>& list);
    void PlayerDataSetRejoin(int seatIndex, int referenceIndex);
    // A start countdown for a rejoined table, from `waitTimer` seconds: the
    // game-begin text every second down to 0, then the countdown screen
    // gives way to the start panel. The rejoin itself resumes the countdown
    // through the HUD; this one serves any component that wants it.
    void ReJoinGameMainTimer(int waitTimer);
    void CountDownStartReJoin(int waitingTime);
    void DecreaseCounterReJoin();
    void StopDecreaseCounterReJoin();
    // "New game begins in <color=yellow>4</color> sec", localized.
    static std::string GameBeginText(int seconds);

protected:
    void OnAppPause(bool paused) override;

private:
    void ShowVariantLayout(bool numberStrip);
    void ShowTokens(LudoNumberPlayerControl& slot);
    void HideReconnectionPanel();
    // LudoNumbersAcknowledgementHandlerRejoin.cpp: the steps of a rejoin.
    void RestoreTable();
    void ResumeCountDown(int seconds);
    void RestoreTurn();
    void PlaceTokens();
    void MarkEmptySeats();
    engine::Routine ClosedPanalAfterRejoin();
    engine::Routine UserTurnHnadleInRejoin();
    engine::Routine UserExtraTimeTurnHnadleInRejoin();
    engine::Routine TimeReJoin();
    bool IsVariant(const char* mode) const;
};

}  // namespace LudoClassic
