/*
 * Fills one request record per outgoing message and writes it as text; sending is left to the
 * caller. The sign-up draws on the launch configuration or, without a host, on the device id and
 * the developer settings. It also carries state left by other components: the stored table id and
 * the rematch flag. Building it has side effects, since it sets the game mode and may switch the
 * interface to solo.
 */
#include "Socket/SocketEventSender.h"

#include "Events/CutFruitRequest.h"
#include "Events/EventsName.h"
#include "Events/HeartBeatReq.h"
#include "Events/LeaveTableDataReq.h"
#include "Events/MissFruitReq.h"
#include "Events/SignupRequest.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/UIManager.h"
#include "Scripts/SerializeClass/SignUpFields.h"
#include "Socket/SocketEventGetter.h"
#include "Socket/SocketMaster.h"
#include "Utility/AllAction.h"
#include "engine/platform/DeviceServices.h"
#include "wire/Writer.h"

namespace Kalvex {

namespace {

constexpr std::string_view kMoneyMode = "RealMoney";
constexpr std::int32_t kTwoPlayers = 2;

std::string Name(std::string_view name) { return std::string(name); }

}  // namespace

void SocketEventSender::OnWake() { instance = this; }

// Cleared only if it still points here, so that destroying an old sender does not remove a newer
// one that has taken its place.
void SocketEventSender::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

// A configuration is required in either case. Without a SocketMaster to ask, its presence alone
// counts as a launch by the host.
bool SocketEventSender::RunsOnSdk() const {
    return config != nullptr && (socketMaster == nullptr || socketMaster->isGameRunOnSDK);
}

// SocketMaster calls this again for every repeated sign-up, so what it does besides building the
// text must bear repetition. In a developer run the fields not set below keep the record's
// defaults.
std::string SocketEventSender::SendSignupData() {
    SignupRequest request;
    request.EVENT = Name(EventsName::SIGNUP);
    SignupRequestData& data = request.data;
    if (RunsOnSdk()) {
        const auto fields = MGPSDK::SignUpFields::From(*config);
        data.userId = fields.userId;
        data.lobbyId = fields.lobbyId;
        data.gameId = fields.gameId;
        data.entryFee = fields.fruitEntryFee;
        data.accessToken = fields.accessToken;
        data.minPlayer = fields.minPlayer;
        data.noOfPlayer = fields.noOfPlayer;
        data.maximumSeat = fields.noOfPlayer;
        data.winningAmount = fields.fruitWinningAmount;
        data.isUseBot = false;
        data.moneyMode = Name(kMoneyMode);
        data.totalRound = 0;
        data.userName = fields.userName;
        data.profilePic = fields.profilePic;
        data.isFTUE = fields.isFTUE;
        data.latitude = fields.fruitLatitude;
        data.longitude = fields.fruitLongitude;
        data.projectType = fields.projectType;
        data.gameModeId = fields.gameModeId;
        data.isPrivateTable = fields.isPrivateTable;
        data.privateTableCode = fields.privateTableCode;
        // A rematch is only asked for at a private table.
        data.isPrivateTableRematch = fields.isPrivateTable && isPrivateTableRematch;
        data.isHost = fields.isHost;
        // Empty before the first table is joined; after a dropped connection it names the table
        // the player was at.
        data.tableId = SocketEventGetter::tableIDStore;

        // The lobby decides the mode: two seats make a match, anything else is solo.
        if (gameMaster != nullptr) {
            // A noOfPlayer of 2 gives multiplayer, while 1 or 4 gives solo.
            const bool multiplayer = fields.noOfPlayer == kTwoPlayers;
            gameMaster->gameplayMode =
                multiplayer ? GameMaster::GameplayMode::multiplayer : GameMaster::GameplayMode::solo;
            if (!multiplayer)
                AllAction::SoloUISet.Invoke();
        }
    } else {
        const std::string device = engine::platform::DeviceServices::Current().DeviceUniqueIdentifier();
        data.userId = device;
        // A device id "3f9a1c77" gives the name "3f9a1"; an id shorter than five characters is
        // used whole.
        data.userName = device.substr(0, kDeveloperNameLength);
        data.gameId = developer.gameId;
        data.lobbyId = developer.lobbyId;
        data.entryFee = developer.entryFee;
        data.profilePic = developer.profilePic;
        data.maximumSeat = kDeveloperMaximumSeat;
    }
    return wire::Write(request);
}

// A single cut is a combo of one: the braces make a list holding the index, so fruit 7 is sent as
// [7].
std::string SocketEventSender::SendCutFruitData(std::int32_t fruitIndex) { return ComboFruitSend({fruitIndex}); }

std::string SocketEventSender::ComboFruitSend(const std::vector<std::int32_t>& index) {
    CutFruitRequest request;
    request.data.Cut_Fruits = index;
    request.EVENT = Name(EventsName::CUT_FRUIT);
    return wire::Write(request);
}

std::string SocketEventSender::SendMissFruit(std::int32_t index) {
    MissFruitReq request;
    request.data.Miss_fruits = {index};
    request.EVENT = Name(EventsName::MISS_FRUIT);
    return wire::Write(request);
}

// The name goes into both the envelope and the data.
std::string SocketEventSender::SendHeartBeatEvent() {
    HeartBeatReq request;
    request.data.HEART_BEATS = Name(EventsName::HEART_BEATS);
    request.EVENT = Name(EventsName::HEART_BEATS);
    return wire::Write(request);
}

// The user id is the one stored by the sign-up answer, and it is empty when there is no UIManager.
std::string SocketEventSender::SendLEAVEEvent() {
    LeaveTableDataReq request;
    request.EVENT = Name(EventsName::LEAVE_TABLE_RESPONSE);
    request.data.userId = uiManager != nullptr ? uiManager->userOwnId : std::string();
    request.data.tableId = SocketEventGetter::tableIDStore;
    request.data.seatIndex = 0;
    return wire::Write(request);
}

}  // namespace Kalvex
