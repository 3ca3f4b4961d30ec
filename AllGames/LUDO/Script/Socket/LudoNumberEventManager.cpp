/*
 * Builds the texts of the requests that the client sends to the game server: the methods fill a
 * request structure and return it through wire::Write, leaving the sending to the caller. Sign-up
 * has two routes, one from the host's launch configuration and one for a guest, and both leave the
 * user id in the GameManager if there is one. Reconnect and Score draw on the last sign-up answer
 * held by the receiver, so they depend on an earlier sign-up. Sign-up and Reconnect return nullopt
 * when they lack the data they need; the other requests return a text in every case.
 */
#include "LUDO/Script/Socket/LudoNumberEventManager.h"

#include <charconv>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "ModelCLass/LudoWire.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "Scripts/SerializeClass/SignUpFields.h"
#include "engine/Log.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Text.h"
#include "wire/Writer.h"

namespace LudoClassic {

namespace {

constexpr const char* kLogName = "LudoNumberEventManager";

// The metrics of "LEAVE_TABLE" and "RECONNECTION": the build's fixed texts
// for the request kind, the rest as the server expects them.
MetricsRecord<std::string> FixedMetrics(const std::string& uuid, const std::string& ctst) {
    MetricsRecord<std::string> metrics;
    metrics.uuid = uuid;
    metrics.ctst = ctst;
    metrics.crst = LudoNumberEventManager::kClientAcknowledgement;
    metrics.apkVersion = LudoNumberEventManager::kApkVersion;
    return metrics;
}

// Null only when there is no receiver. The answer it points to may still be empty, so callers
// check its optional data as well.
const SignUpResponce* LastSignUpAnswer(const SocketNumberEvnetReceiver* receiver) {
    return receiver != nullptr ? &receiver->signUpResponce : nullptr;
}

std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "4" gives 4, while "4 players", an empty text or a value
    // too large for 32 bits gives nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> LudoNumberEventManager::SignUpRequstData() {
    // Without a GameManager the game counts as running under a host.
    const bool underHost = GameManager::instace == nullptr || GameManager::instace->gameRunOnSdk;
    return underHost ? SignUpUnderHost() : SignUpWithoutHost();
}

std::optional<std::string> LudoNumberEventManager::SignUpUnderHost() {
    MGPSDK::SDKConfig* config = SocketConnection::Config();
    if (config == nullptr) {
        engine::Log::Error(kLogName, "No launch configuration to sign up with");
        return std::nullopt;
    }
    // The default picture is kept in the configuration, so every later
    // sign-up sends the same one.
    auto& avatar = config->data.selfUserDetails.avatar;
    if (avatar.empty())
        avatar = settings.defaultAvatarUrl;
    // Taken only after the picture has been filled in, so that the fields come from the completed
    // configuration.
    const auto fields = MGPSDK::SignUpFields::From(*config);

    SignRequestSDk request;
    auto& d = request.data;
    d.acessToken = fields.accessToken;
    d.minPlayer = fields.minPlayer;
    d.maxPlayer = fields.noOfPlayer;
    d.lobbyId = fields.lobbyId;
    d.gameId = fields.gameId;
    d.userId = fields.userId;
    d.username = fields.userName;
    d.userProfile = fields.profilePic;
    d.entryFee = fields.ludoEntryFee;
    d.winningAmount = fields.ludoWinningAmount;
    d.isUseBot = fields.isUseBot;
    d.isFTUE = fields.isFTUE;
    d.deviceId = engine::platform::DeviceServices::Current().DeviceUniqueIdentifier();
    d.gameType = fields.gameModeName;
    d.projectType = fields.projectType;
    d.gameModeId = fields.gameModeId;
    d.gameModeName = fields.gameModeName;
    d.isPrivateTable = fields.isPrivateTable;
    d.privateTableCode = fields.privateTableCode;
    // A rematch counts only at a private table; a flag left set from an earlier game has no effect
    // on a public one.
    d.isPrivateTableRematch = fields.isPrivateTable && isPrivateTableRematch;
    d.isHost = fields.isHost;
    // The check is needed here because this route is also taken when there is no GameManager.
    if (GameManager::instace != nullptr)
        GameManager::instace->selfUserID = d.userId;
    return wire::Write(request);
}

std::optional<std::string> LudoNumberEventManager::SignUpWithoutHost() {
    // The table size is read from the label on screen. A missing label is treated like a text
    // without a number, and no request is built, since maxPlayer would have no value.
    const auto tableSize = lableText != nullptr ? WholeNumber(lableText->GetText()) : std::nullopt;
    if (!tableSize) {
        engine::Log::Error(kLogName, "SIGNUP not built: the table-size label holds no whole number");
        return std::nullopt;
    }
    SignRequest request;
    auto& d = request.data;
    d.lobbyId = settings.guestLobbyId;
    d.winning_amount = 0;
    // Both ends of the distribution are included, hence the - 1: the number runs from 0 to
    // kGuestNameNumbers - 1. Two guests can draw the same name; the user id below comes from the
    // device instead.
    d.username =
        kGuestNamePrefix + std::to_string(std::uniform_int_distribution<int>(0, kGuestNameNumbers - 1)(guestNames));
    d.userId = engine::platform::DeviceServices::Current().DeviceUniqueIdentifier();
    d.maxPlayer = *tableSize;
    d.userProfile = settings.defaultAvatarUrl;
    d.entryFee = 0;
    d.gameType = kGuestGameType;
    if (GameManager::instace != nullptr)
        GameManager::instace->selfUserID = d.userId;
    return wire::Write(request);
}

std::optional<std::string> LudoNumberEventManager::Reconnect() {
    const SignUpResponce* answer = LastSignUpAnswer(socketNumberEvnetReceiver);
    // Either the answer's data or its user id is enough to go on; with neither there is nothing to
    // rejoin.
    if (answer == nullptr || (!answer->data && answer->userId.empty()))
        return std::nullopt;
    // The namespace is spelled out because inside this method the plain name means the method
    // itself.
    LudoClassic::Reconnect request;
    request.metrics = FixedMetrics(settings.reconnectUuid, settings.reconnectCtst);
    // A table that allows reconnecting is named by the room in the answer's data. In any other
    // case, also when the data is missing, the table id of the answer itself is sent.
    const bool rejoinable = answer->data && answer->data->isAbleToReconnect;
    request.data.roomName = rejoinable ? answer->data->roomName : answer->tableId;
    request.data.userId = answer->userId;
    return wire::Write(request);
}

std::string LudoNumberEventManager::SendLeaveTable() {
    LevaeTable request;
    request.metrics = FixedMetrics(settings.leaveTableUuid, settings.leaveTableCtst);
    request.data.userSelfLeave = true;
    return wire::Write(request);
}

std::string LudoNumberEventManager::SendDiceAnimation() { return wire::Write(DiceAnimationSend{}); }

std::string LudoNumberEventManager::MoveTokenCoockie(int coockieIndex) {
    MoveToken request;
    request.data.tokenMove = coockieIndex;
    request.data.flashMove = false;
    return wire::Write(request);
}

std::string LudoNumberEventManager::Score(int seat) {
    ScoreView request;
    // User id and seat are the local player's, from the last sign-up answer. If the answer has no
    // data yet, the seat is sent as 0; without a receiver both fields keep their defaults.
    if (const SignUpResponce* answer = LastSignUpAnswer(socketNumberEvnetReceiver)) {
        request.data.userID = answer->userId;
        request.data.seatIndex = answer->data ? answer->data->thisPlayerSeatIndex : 0;
    }
    request.data.tokenIndex = seat;
    return wire::Write(request);
}

// The ids come from the caller and not from the sign-up answer, so this request does not need the
// receiver.
std::string LudoNumberEventManager::EmojiSendReq(const std::string& sendID, int emojiNumber,
                                                 const std::string& tableId) {
    LudoNumberEmojiDataClass::EmojiRequest request;
    request.en = kEmojiEventName;
    request.data.userId = sendID;
    request.data.tableId = tableId;
    request.data.emoji = emojiNumber;
    request.data.message = "";
    return wire::Write(request);
}

}  // namespace LudoClassic
