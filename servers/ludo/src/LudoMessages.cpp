#include "ludo_server/LudoMessages.h"

#include <chrono>

namespace ludo_server {
namespace {

long long UnixMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Json Message(std::string_view event, Json payload) {
    Json message;
    message["en"] = event;
    message["data"] = std::move(payload);
    return message;
}

}  // namespace

std::string LudoMessages::Push(const Json& message) { return Json{{"data", message}}.dump(); }

Json LudoMessages::AnswerMetrics(std::string_view userId, std::string_view tableId) {
    const auto now = UnixMillis();
    return Json{{"uuid", ""},         {"ctst", ""},     {"srct", std::to_string(now)}, {"srpt", now},
                {"crst", ""},         {"userId", userId}, {"apkVersion", 0},           {"tableId", tableId}};
}

Json LudoMessages::ConnectionSuccess(std::string_view userId, std::string_view socketId) {
    return Message("CONNECTION_SUCCESS", Json{{"userId", userId}, {"socketId", socketId}});
}

Json LudoMessages::JoinTable(std::string_view tableId, const Json& playerInfo, int thisPlayerSeatIndex,
                             int turnTimer, int extraTimer, const std::vector<int>& playerMoves,
                             int maxPlayerCount, std::string_view userId) {
    Json message = Message("JOIN_TABLE", Json{{"playerInfo", playerInfo},
                                              {"thisPlayerSeatIndex", thisPlayerSeatIndex},
                                              {"turnTimer", turnTimer},
                                              {"extraTimer", extraTimer},
                                              {"playerMoves", playerMoves},
                                              {"tableId", tableId},
                                              {"queueKey", ""},
                                              {"maxPlayerCount", maxPlayerCount}});
    message["metrics"] = Json{{"srpt", UnixMillis()}, {"tableId", tableId}, {"userId", userId}};
    message["userId"] = userId;
    message["tableId"] = tableId;
    return message;
}

Json LudoMessages::GameTimerStart(int seconds) {
    // The receiver keeps the top-level fields and the count-down reads data.waitingTimer.
    Json message = Message("GAME_TIMER_START",
                           Json{{"en", "GAME_TIMER_START"}, {"data", Json::object()}, {"waitingTimer", seconds}});
    message["waitingTimer"] = seconds;
    return message;
}

Json LudoMessages::MainGameTimerStart(int seconds) {
    return Message("MAIN_GAME_TIMER_START", Json{{"waitingTimer", seconds}});
}

Json LudoMessages::UserTurnStart(int seat, int value, bool extra, int movesLeft,
                                 const std::vector<SeatTokens>& tokens, int userTurnCount) {
    Json positions = Json::array();
    for (const auto& t : tokens) {
        positions.push_back(Json{{"seatIndex", t.seatIndex}, {"tokenDetails", t.tokenDetails}});
    }
    return Message("USER_TURN_START", Json{{"en", "USER_TURN_START"},
                                           {"startTurnSeatIndex", seat},
                                           {"diceValue", value},
                                           {"isExtraTurn", extra},
                                           {"movesLeft", movesLeft},
                                           {"tokenPosition", positions},
                                           {"userTurnCount", userTurnCount}});
}

Json LudoMessages::DiceAnimationStarted(int seat, int value, bool extra, bool isSix, int sixCount) {
    return Message("DICE_ANIMATION_STARTED", Json{{"startTurnSeatIndex", seat},
                                                  {"diceValue", value},
                                                  {"autoMove", false},
                                                  {"isExtraTurn", extra},
                                                  {"autoMoveToken", -1},
                                                  {"isSix", isSix},
                                                  {"sixCount", sixCount}});
}

Json LudoMessages::MoveToken(const MoveFacts& move) {
    Json scores = Json::array();
    for (const auto& [seat, score] : move.scores) {
        scores.push_back(Json{{"seatIndex", seat}, {"score", score}});
    }
    Json furthest = Json::array();
    for (const auto& [seat, token] : move.furthest) {
        furthest.push_back(Json{{"seatIndex", seat}, {"highestToken", token}});
    }
    return Message("MOVE_TOKEN", Json{{"en", "MOVE_TOKEN"},
                                      {"tokenMove", move.tokenMove},
                                      {"movementValue", move.movementValue},
                                      {"isCapturedToken", move.captured},
                                      {"capturedTokenIndex", move.capturedTokenIndex},
                                      {"capturedSeatIndex", move.capturedSeatIndex},
                                      {"updatedScore", scores},
                                      {"isExtraScore", move.isExtraScore},
                                      {"extraScorePlayerIndex", move.extraScorePlayerIndex},
                                      {"extraScore", move.extraScore},
                                      {"captureTokenDecScore", move.captureTokenDecScore},
                                      {"killedTokenHomePosition", move.killedTokenHomePosition},
                                      {"playerFurthestTokenIndex", furthest}});
}

Json LudoMessages::ExtraTimeStart(int seat, int value, long long resumeTimeStamp, int remainingSeconds) {
    return Message("USER_EXTRA_TIME_START", Json{{"startTurnSeatIndex", seat},
                                                 {"diceValue", value},
                                                 {"resumeTimeStamp", resumeTimeStamp},
                                                 {"remainingTimer", remainingSeconds}});
}

Json LudoMessages::TurnMissed(int seat, int totalMissed, int remainingSeconds) {
    return Message("TURN_MISSED", Json{{"en", "TURN_MISSED"},
                                       {"data", Json::object()},
                                       {"playerSeatIndex", seat},
                                       {"totalTurnMissCounter", totalMissed},
                                       {"remainingTimer", remainingSeconds}});
}

Json LudoMessages::LeaveTable(int seat, bool selfLeave) {
    return Message("LEAVE_TABLE", Json{{"playerSeatIndex", seat}, {"userSelfLeave", selfLeave}});
}

Json LudoMessages::ScoreCheck(int score, int token, int seat) {
    return Message("SCORE_CHECK", Json{{"score", score}, {"tokenIndex", token}, {"seatIndex", seat}});
}

Json LudoMessages::Emoji(std::string_view userId, std::string_view tableId, int emoji, std::string_view message) {
    Json push;
    push["en"] = "EMOJI";
    push["Data"] = Json{{"userId", userId}, {"tableId", tableId}, {"emoji", emoji}, {"message", message}};
    return push;
}

Json LudoMessages::TieBreaker(int winnerSeat, const std::vector<TiedPlayer>& tied) {
    Json users = Json::array();
    for (const auto& t : tied) {
        users.push_back(Json{{"seatIndex", t.seatIndex}, {"furthestToken", t.furthestToken}, {"tokenIndex", t.tokenIndex}});
    }
    return Message("TIE_BREAKER", Json{{"winnerIndex", winnerSeat}, {"isCancelToken", false}, {"userData", users}});
}

Json LudoMessages::BattleFinish(const std::vector<ResultRow>& rows) {
    Json players = Json::array();
    for (const auto& r : rows) {
        players.push_back(Json{{"userId", r.userId},
                               {"username", r.username},
                               {"seatIndex", r.seatIndex},
                               {"isPlaying", r.isPlaying},
                               {"avatar", r.avatar},
                               {"score", r.score},
                               {"winAmount", r.winAmount},
                               {"winType", r.winType}});
    }
    return Message("BATTLE_FINISH", Json{{"en", "BATTLE_FINISH"},
                                         {"data", Json::object()},
                                         {"showResultOnAlert", ""},
                                         {"payload", Json{{"players", players}}}});
}

Json LudoMessages::ShowPopup(std::string_view popupType, std::string_view title, std::string_view frTitle,
                             std::string_view message, std::string_view frMessage,
                             const std::vector<PopupButton>& buttons, bool redirectToPlatform) {
    Json text = Json::array(), frText = Json::array(), colors = Json::array(), methods = Json::array();
    for (const auto& b : buttons) {
        text.push_back(b.text);
        frText.push_back(b.frText);
        colors.push_back(b.color);
        methods.push_back(b.method);
    }
    return Message("SHOW_POPUP", Json{{"isPopup", true},
                                      {"isRedirectToPlatform", redirectToPlatform},
                                      {"popupType", popupType},
                                      {"title", title},
                                      {"frTitle", frTitle},
                                      {"message", message},
                                      {"frMessage", frMessage},
                                      {"buttonCounts", static_cast<int>(buttons.size())},
                                      {"button_text", text},
                                      {"frButton_text", frText},
                                      {"button_color", colors},
                                      {"button_methods", methods}});
}

Json LudoMessages::AlertPopup(std::string_view message, std::string_view frMessage, int errorCode) {
    return Message("ALERT_POPUP", Json{{"en", "ALERT_POPUP"},
                                       {"data", Json::object()},
                                       {"message", message},
                                       {"frMessage", frMessage},
                                       {"errorCode", errorCode}});
}

std::string LudoMessages::Ok(std::string_view event) {
    return Json{{"en", event}, {"success", true}}.dump();
}

std::string LudoMessages::Error(std::string_view event, std::string_view reason) {
    // No "data" key: the sign-up handler reads a missing one as "no answer".
    return Json{{"en", event}, {"success", false}, {"error", reason}}.dump();
}

std::string LudoMessages::LeaveAnswer(bool success, int seat, std::string_view error, std::string_view userId,
                                      std::string_view tableId) {
    Json answer;
    answer["data"] = Json{{"success", success}, {"error", error}, {"playerSeatIndex", seat}};
    answer["metrics"] = AnswerMetrics(userId, tableId);
    answer["userId"] = userId;
    answer["tableId"] = tableId;
    return answer.dump();
}

std::string LudoMessages::HeartBeatAnswer(const Json& nid) {
    return Json{{"en", "HEART_BEAT"}, {"data", Json{{"Nid", nid}}}}.dump();
}

}  // namespace ludo_server
