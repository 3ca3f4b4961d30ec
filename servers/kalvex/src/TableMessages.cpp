/*
 * Builds the texts the server sends to clients. Each function fills one wire structure from plain
 * values and passes it through Write, which wraps it under its event name. Nothing is stored or
 * sent here, so calls are independent and the caller picks the recipients. Field names, odd
 * spellings included, belong to the wire structures shared with the client.
 */
#include "kalvex_server/TableMessages.h"

#include "Events/FruitKinds.h"
#include "Events/KalvexWire.h"

namespace servers::kalvex {

namespace {

// The single way out for all messages. The structure and the event name are chosen separately by
// the caller, so nothing here checks that they match.
template <class Message>
std::string Write(const Message& message, std::string_view event) {
    return Kalvex::MessageEnvelope::Wrap(event, message);
}

// The status in PlayerLine is not carried over; only the rejoin message uses it.
Kalvex::UserJoinDatum JoinDatum(const PlayerLine& line) {
    Kalvex::UserJoinDatum datum;
    datum.seatIndex = line.seatIndex;
    datum.userId = line.profile.userId;
    datum.username = line.profile.userName;
    datum.profilePic = line.profile.profilePic;
    datum.score = line.score;
    return datum;
}

// One template fills the player entries of all three result messages, because their structures
// share these field names.
template <class Detail>
Detail ResultDetail(const ResultLine& line) {
    Detail detail;
    detail.userId = line.profile.userId;
    detail.final_score = line.score;
    detail.isWinner = line.isWinner;
    detail.user_Name = line.profile.userName;
    detail.user_profile_pic = line.profile.profilePic;
    detail.amount = line.amount;
    // Checked at compile time, so a detail type without a message field still compiles and simply
    // drops the text.
    if constexpr (requires { detail.message; }) {
        detail.message = line.message;
    }
    return detail;
}

}  // namespace

std::string TableMessages::SignUp(const PlayerProfile& player, const std::string& socketId, const std::string& tableId,
                                  const std::string& gameId, const std::string& lobbyId, bool reJoin) {
    Kalvex::SignupResponse message;
    message.data.id = player.userId;
    message.data.username = player.userName;
    message.data.profilePic = player.profilePic;
    message.data.tableId = tableId;
    message.data.socketid = socketId;
    message.data.gameId = gameId;
    message.data.lobbyId = lobbyId;
    // isPlay repeats the reJoin flag as a number, 1 or 0, so the two must be set together.
    message.data.isPlay = reJoin ? 1 : 0;
    message.data.reJoin = reJoin;
    return Write(message, Kalvex::EventsName::SIGNUP);
}

// Describes the table and everyone seated so far. The host flag belongs to the recipient, not to
// the table, so one text cannot serve all seats.
std::string TableMessages::JoinTable(const std::string& tableId, const std::vector<PlayerLine>& players,
                                     const TableSettings& settings, bool recipientIsHost, bool isReconnect) {
    Kalvex::JointableResponseMain message;
    message.data.tableId = tableId;
    for (const PlayerLine& line : players) {
        message.data.userJoinData.push_back(JoinDatum(line));
    }
    message.data.isPrivateTable = settings.isPrivate;
    message.data.isReconnect = isReconnect;
    // A public table leaves privateTableInfo at its defaults. The link and the invitation are both
    // built from the same code, so they cannot disagree.
    if (settings.isPrivate) {
        message.data.privateTableInfo.code = settings.privateCode;
        message.data.privateTableInfo.link = "kalvex://join/" + settings.privateCode;
        message.data.privateTableInfo.isHost = recipientIsHost;
        message.data.privateTableInfo.message =
            "Join my Kalvex table! Enter the code " + settings.privateCode + " to play against me.";
    }
    return Write(message, Kalvex::EventsName::JOIN_TABLE);
}

// The seconds are those still left: the full wait for the first player, or the remainder for one
// who rejoins.
std::string TableMessages::WaitingTimer(int seconds, bool isPrivate) {
    Kalvex::PlayertimerMain message;
    message.data.timer = seconds;
    message.data.isPrivateTable = isPrivate;
    return Write(message, Kalvex::EventsName::WAITING_PLAYER_TIMER);
}

// Both languages travel in the same message, so the server need not know which one the client
// shows. The wording differs because a private table waits for a friend, a public one for anyone.
std::string TableMessages::MatchNotFound(bool isPrivate) {
    Kalvex::MatchNotFoundMain message;
    message.data.isPrivateTable = isPrivate;
    if (isPrivate) {
        message.data.alert = "Your friend did not join the table in time.";
        message.data.frAlert = "Votre ami n'a pas rejoint la table à temps.";
    } else {
        message.data.alert = "No players found. Please try again.";
        message.data.frAlert = "Aucun joueur trouvé. Veuillez réessayer.";
    }
    return Write(message, Kalvex::EventsName::MATCH_NOT_FOUND);
}

std::string TableMessages::CountDown(const std::string& tableId, int seconds) {
    Kalvex::GameCountDown message;
    message.data.tableId = tableId;
    message.data.time = seconds;
    return Write(message, Kalvex::EventsName::GAME_START_COUNT_DOWN);
}

// Sends the kinds in the order of kFruitKinds, which must be kept if the client looks them up by
// position. The table sends this at the count-down and again after a rejoin.
std::string TableMessages::DefaultFruits() {
    Kalvex::FruitStoreMain message;
    for (std::string_view kind : Kalvex::kFruitKinds) {
        message.data.defaultFruits.emplace_back(kind);
    }
    return Write(message, Kalvex::EventsName::DEFAULT_FRUITS);
}

// Solo and shared tables receive the same data under different events and structures, so a field
// added to one has to be added to the other.
std::string TableMessages::Fruits(const Batch& batch, bool solo) {
    if (solo) {
        Kalvex::FruitDataSignleMain message;
        message.data.Fruits = batch.fruits;
        message.data.Spawn_point = batch.spawnPoints;
        return Write(message, Kalvex::EventsName::RANDOM_FRUITS_SINGLE);
    }
    Kalvex::FruitDetailDataMain message;
    message.data.Fruits = batch.fruits;
    message.data.Spawn_point = batch.spawnPoints;
    return Write(message, Kalvex::EventsName::RANDOM_FRUITS);
}

// The score is the player's new total, not the gain from this cut. After a refused report the
// table sends the old total and the text for no combo.
std::string TableMessages::RemoveFruits(int score, const std::string& combo) {
    Kalvex::RemoveFruitMain message;
    message.data.score = score;
    message.data.combo = combo;
    return Write(message, Kalvex::EventsName::REMOVE_FRUITS);
}

// Carries no user id, so the recipient can only read it as the score of a single opponent.
std::string TableMessages::OpponentScore(int score) {
    Kalvex::OpponentScoreResMain message;
    message.data.opponent_Score = score;
    return Write(message, Kalvex::EventsName::OPPONENT_SCORE);
}

// Gives the lives left, not the number lost, so a repeated message does no harm to the client's
// count.
std::string TableMessages::MissFruit(int life) {
    Kalvex::MissFruitMain message;
    message.data.life = life;
    return Write(message, Kalvex::EventsName::MISS_FRUIT);
}

// Ends one player's own game and carries their final score; the match result follows separately,
// since the opponent may still be playing.
std::string TableMessages::GameOver(const PlayerProfile& player, int score, const std::string& text) {
    Kalvex::GameOverMain message;
    message.data.message = text;
    message.data.userId = player.userId;
    message.data.final_score = score;
    message.data.user_Name = player.userName;
    message.data.user_profile_pic = player.profilePic;
    return Write(message, Kalvex::EventsName::GAMEOVER);
}

// Picks one of three message shapes by the kind of result. winnerId is unused in a tie, and
// recipientId is used only there.
std::string TableMessages::Result(ResultKind kind, const std::string& winnerId, const std::vector<ResultLine>& lines,
                                  const std::string& recipientId) {
    switch (kind) {
        case ResultKind::Winner: {
            Kalvex::WinningRootMain message;
            message.data.userId = winnerId;
            for (const ResultLine& line : lines) {
                message.data.playerDetails.push_back(ResultDetail<Kalvex::PlayerDetail>(line));
            }
            return Write(message, Kalvex::EventsName::WINNER);
        }
        case ResultKind::SingleWinner: {
            Kalvex::SingleWinnerMain message;
            // This text explains the win as a whole, while each player line still carries its own
            // won or lost text where the structure has room for it.
            message.data.message = "Opponent left the table";
            message.data.userId = winnerId;
            for (const ResultLine& line : lines) {
                message.data.playerDetails.push_back(ResultDetail<Kalvex::SinglePlayerDetail>(line));
            }
            return Write(message, Kalvex::EventsName::SINGLE_WINNER);
        }
        // A tie leaves the switch and is built below, so the function returns a message on each
        // path.
        case ResultKind::Tie:
            break;
    }
    Kalvex::TieResMain message;
    message.data.message = "Game Tie";
    message.data.currentUser = recipientId;
    for (const ResultLine& line : lines) {
        message.data.playerDetails.push_back(ResultDetail<Kalvex::PlayerTiieDetails>(line));
    }
    return Write(message, Kalvex::EventsName::TIE_GAME);
}

// Packs the whole table state for a returning player, so the client needs none of the earlier
// messages to redraw it.
std::string TableMessages::Rejoined(const RejoinState& state) {
    Kalvex::RejoinMain message;
    // A reference into the message: filling data fills what Write sends, and a copy here would
    // send an empty state.
    Kalvex::RejoinData& data = message.data.rejoinData;
    data.tableId = state.tableId;
    data.seatIndex = state.seatIndex;
    data.activePlayers = state.activePlayers;
    data.remainingTimer = state.remainingTimer;
    data.life = state.life;
    data.state = state.state;
    // Both fields receive the same name, so a change to one must be made to the other.
    data.tableState = state.state;
    for (const PlayerLine& line : state.players) {
        Kalvex::PlayersDetail detail;
        detail.profile.userId = line.profile.userId;
        detail.profile.username = line.profile.userName;
        detail.profile.profilePic = line.profile.profilePic;
        detail.seatIndex = line.seatIndex;
        detail.score = line.score;
        // Here the status matters: it tells the client which players are still playing, are out or
        // have left.
        detail.userStatus = line.status;
        data.playersDetail.push_back(std::move(detail));
    }
    data.rejoinCountDown = state.rejoinCountDown;
    data.reconnect = true;
    return Write(message, Kalvex::EventsName::USER_GAME_REJOINED);
}

// Builds a popup with one button. The redirect flag sets the popup type, the flag field and the
// button's method together, so the button matches what the popup announces.
std::string TableMessages::Popup(const std::string& text, const std::string& frText, bool redirectToPlatform) {
    Kalvex::ShowPopupMain message;
    Kalvex::PopupData& data = message.data;
    data.isPopup = true;
    data.popupType = redirectToPlatform ? "REDIRECT" : "ALERT";
    data.title = "Kalvex";
    data.frTitle = "Kalvex";
    data.message = text;
    data.frMessage = frText;
    // Must equal the number of entries pushed to the two text lists and to button_methods below.
    data.buttonCounts = 1;
    data.isRedirectToPlatform = redirectToPlatform;
    data.button_text.push_back({"OK", ""});
    data.frButton_text.push_back({"OK", ""});
    data.button_methods.push_back(redirectToPlatform ? "EXIT" : "OK");
    return Write(message, Kalvex::EventsName::SHOW_POPUP_SOCKET_EVENT);
}

// The seat index is the one held before the departure: the table builds this text before it erases
// the seat, so clients can still match it to their own list.
std::string TableMessages::LeaveTable(const std::string& userId, const std::string& tableId, int seatIndex) {
    Kalvex::LeaveTableResponse message;
    // The event name is stored inside the message as well as given to the envelope, and both use
    // the same constant.
    message.eventName = std::string(Kalvex::EventsName::LEAVE_TABLE_RESPONSE);
    message.data.userId = userId;
    message.data.tableId = tableId;
    message.data.seatindex = seatIndex;
    message.data.status = "LEFT";
    return Write(message, Kalvex::EventsName::LEAVE_TABLE_RESPONSE);
}

// Holds no table or player data; its only content is the event name itself, so the same text suits
// any client.
std::string TableMessages::HeartBeat() {
    Kalvex::HeartBeatReq message;
    message.data.HEART_BEATS = std::string(Kalvex::EventsName::HEART_BEATS);
    return Write(message, Kalvex::EventsName::HEART_BEATS);
}

}  // namespace servers::kalvex
