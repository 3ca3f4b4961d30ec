/*
 * Builds the texts the game server sends, both as pushes to clients and as answers to their
 * requests. A push fills a LudoClassic record and hands it to PushEnvelope::Wrap with its event,
 * while the short answers and the connection greeting are written as JSON directly. Nothing is
 * kept between calls: a text depends on the arguments and, for those that carry metrics, on the
 * clock. Delivery is left to the caller, which picks the socket, the room or the acknowledgement.
 */
#include "ludo_server/LudoMessages.h"

#include "ModelCLass/AlertMessage.h"
#include "ModelCLass/DiceAnimationResponce.h"
#include "ModelCLass/ExtraTime.h"
#include "ModelCLass/GameMainTimer.h"
#include "ModelCLass/GameTimeStart.h"
#include "ModelCLass/LeaveTableE.h"
#include "ModelCLass/LeaveTableEvent.h"
#include "ModelCLass/LudoNumberEmojiDataClass.h"
#include "ModelCLass/PopUp.h"
#include "ModelCLass/PushEnvelope.h"
#include "ModelCLass/ScoreViewRes.h"
#include "ModelCLass/TokenMove.h"
#include "ModelCLass/TurnMiss.h"
#include "base/UnixTime.h"
#include "wire/UnixTime.h"
#include "wire/Writer.h"

namespace ludo_server {
namespace {

using LudoClassic::LudoNumberEventList;
using LudoClassic::PushEnvelope;

// Copies the event's name into an owned string. Builders use it for the `en` inside `data`, so the
// inner name follows the event constant instead of a second literal.
std::string Name(LudoNumberEventList event) { return std::string(LudoClassic::EventName(event)); }

}  // namespace

// The clock is read once, so the text in `srct` and the number in `srpt` name the same
// millisecond: a reading of 5000 gives "5000" and 5000.
LudoClassic::SignUpResponceClass::Metrics LudoMessages::AnswerMetrics(std::string_view userId,
                                                                      std::string_view tableId) {
    LudoClassic::SignUpResponceClass::Metrics metrics;
    const auto now = base::UnixMillisNow();
    metrics.srct = std::to_string(now);
    metrics.srpt = now;
    metrics.userId = userId;
    metrics.tableId = tableId;
    return metrics;
}

// The result nests twice: the outer object holds just `data`, and within it sit `en` and an inner
// `data` with the two ids. It does not pass through PushEnvelope, so a change made there does not
// reach this text.
std::string LudoMessages::ConnectionSuccess(std::string_view userId, std::string_view socketId) {
    // The record-less push: the client only looks at its name.
    Json message{{"en", "CONNECTION_SUCCESS"}, {"data", {{"userId", userId}, {"socketId", socketId}}}};
    return Json{{"data", message}}.dump();
}

// The receiver's own seat and user id are part of the text, so one built for a player does not
// suit another player at the same table.
std::string LudoMessages::JoinTable(std::string_view tableId, const std::vector<LudoClassic::PlayerInfoData>& players,
                                    int thisPlayerSeatIndex, int turnTimer, int extraTimer,
                                    const std::vector<int>& playerMoves, int maxPlayerCount, std::string_view userId) {
    LudoClassic::JoinTableResponce record;
    record.data.playerInfo = players;
    record.data.thisPlayerSeatIndex = thisPlayerSeatIndex;
    record.data.turnTimer = turnTimer;
    record.data.extraTimer = extraTimer;
    // Assigning through iterators converts element by element, so the record's list need not hold
    // plain int.
    record.data.playerMoves.assign(playerMoves.begin(), playerMoves.end());
    record.data.tableId = tableId;
    record.data.maxPlayerCount = maxPlayerCount;
    record.metrics.srpt = base::UnixMillisNow();
    record.metrics.tableId = tableId;
    record.metrics.userId = userId;
    // The ids go out twice, in the metrics and at the top level; keep the two in step.
    record.userId = userId;
    record.tableId = tableId;
    return PushEnvelope::Wrap(LudoNumberEventList::JOIN_TABLE, record);
}

// The seconds are passed on as given; zero or a negative count is not refused here.
std::string LudoMessages::GameTimerStart(int seconds) {
    LudoClassic::GameTimeStart record;
    record.data.en = Name(LudoNumberEventList::GAME_TIMER_START);
    record.data.waitingTimer = seconds;
    return PushEnvelope::Wrap(LudoNumberEventList::GAME_TIMER_START, record);
}

std::string LudoMessages::MainGameTimerStart(int seconds) {
    LudoClassic::GameMainTimer record;
    record.data.waitingTimer = seconds;
    return PushEnvelope::Wrap(LudoNumberEventList::MAIN_GAME_TIMER_START, record);
}

std::string LudoMessages::UserTurnStart(LudoClassic::UserTimeStartData turn) {
    LudoClassic::UserTimeStart record;
    record.data = std::move(turn);
    // Set after the move, which replaces the whole of `data` and would overwrite a name set
    // earlier.
    record.data.en = Name(LudoNumberEventList::USER_TURN_START);
    return PushEnvelope::Wrap(LudoNumberEventList::USER_TURN_START, record);
}

std::string LudoMessages::DiceAnimationStarted(LudoClassic::DiceAnimationData roll) {
    LudoClassic::DiceAnimationResponce record;
    record.data = roll;
    return PushEnvelope::Wrap(LudoNumberEventList::DICE_ANIMATION_STARTED, record);
}

// Copies the facts of one finished move into the record. The capture fields are copied even when
// `captured` is false, so the caller must give them values fit to be sent in that case too.
std::string LudoMessages::MoveToken(const MoveFacts& move) {
    LudoClassic::TokenMove record;
    auto& d = record.data;
    d.en = Name(LudoNumberEventList::MOVE_TOKEN);
    d.tokenMove = move.tokenMove;
    d.movementValue = move.movementValue;
    d.isCapturedToken = move.captured;
    d.capturedTokenIndex = move.capturedTokenIndex;
    d.capturedSeatIndex = move.capturedSeatIndex;
    // One entry per pair, in the order of move.scores: seats 0 and 1 with scores 12 and 30 become
    // {0, 12} and {1, 30}.
    for (const auto& [seat, score] : move.scores) {
        d.updatedScore.push_back({seat, score});
    }
    d.isExtraScore = move.isExtraScore;
    d.extraScorePlayerIndex = move.extraScorePlayerIndex;
    d.extraScore = move.extraScore;
    d.captureTokenDecScore = move.captureTokenDecScore;
    d.killedTokenHomePosition = move.killedTokenHomePosition;
    for (const auto& [seat, token] : move.furthest) {
        d.playerFurthestTokenIndex.push_back({seat, token});
    }
    return PushEnvelope::Wrap(LudoNumberEventList::MOVE_TOKEN, record);
}

std::string LudoMessages::ExtraTimeStart(LudoClassic::ExtraTimeData extraTime) {
    LudoClassic::ExtraTime record;
    record.data = extraTime;
    return PushEnvelope::Wrap(LudoNumberEventList::USER_EXTRA_TIME_START, record);
}

std::string LudoMessages::TurnMissed(LudoClassic::TurnMissData missed) {
    LudoClassic::TurnMiss record;
    record.data = std::move(missed);
    // As in UserTurnStart, the name must follow the move or it would be overwritten.
    record.data.en = Name(LudoNumberEventList::TURN_MISSED);
    return PushEnvelope::Wrap(LudoNumberEventList::TURN_MISSED, record);
}

std::string LudoMessages::LeaveTable(int seat, bool selfLeave) {
    LudoClassic::LeaveTableEvent record;
    record.data = {seat, selfLeave};
    return PushEnvelope::Wrap(LudoNumberEventList::LEAVE_TABLE, record);
}

std::string LudoMessages::ScoreCheck(int score, int token, int seat) {
    LudoClassic::ScoreViewRes record;
    // Filled by position. All three values are int, so a swapped pair would still compile and send
    // the wrong figures.
    record.data = {score, token, seat};
    return PushEnvelope::Wrap(LudoNumberEventList::SCORE_CHECK, record);
}

std::string LudoMessages::Emoji(std::string_view userId, std::string_view tableId, int emoji,
                                std::string_view message) {
    LudoClassic::LudoNumberEmojiDataClass::EmojiResponse record;
    // The views are copied into owned strings, so the record does not depend on the caller's
    // buffers.
    record.Data = LudoClassic::LudoNumberEmojiDataClass::EmojiResponseData{std::string(userId), std::string(tableId),
                                                                           emoji, std::string(message)};
    return PushEnvelope::Wrap(LudoNumberEventList::EMOJI, record);
}

std::string LudoMessages::TieBreaker(int winnerSeat, const std::vector<LudoClassic::UserDatum>& tied) {
    LudoClassic::TieBreakerModel record;
    record.data.winnerIndex = winnerSeat;
    record.data.isCancelToken = false;
    record.data.userData = tied;
    return PushEnvelope::Wrap(LudoNumberEventList::TIE_BREAKER, record);
}

// The rows go out in the order given; any ranking has to be done before the call.
std::string LudoMessages::BattleFinish(const std::vector<LudoClassic::Player>& rows) {
    LudoClassic::BattleFinish record;
    record.data.en = Name(LudoNumberEventList::BATTLE_FINISH);
    record.data.payload.players = rows;
    return PushEnvelope::Wrap(LudoNumberEventList::BATTLE_FINISH, record);
}

std::string LudoMessages::ShowPopup(std::string_view popupType, std::string_view title, std::string_view frTitle,
                                    std::string_view message, std::string_view frMessage,
                                    const std::vector<PopupButton>& buttons, bool redirectToPlatform) {
    LudoClassic::PopUp record;
    auto& d = record.data;
    d.isPopup = true;
    d.isRedirectToPlatform = redirectToPlatform;
    d.popupType = popupType;
    d.title = title;
    d.frTitle = frTitle;
    d.message = message;
    d.frMessage = frMessage;
    d.buttonCounts = static_cast<int>(buttons.size());
    // The four lists run in parallel: index i in each belongs to the same button, and buttonCounts
    // equals their common length. One OK button gives a count of 1 and four lists of one entry.
    // Without buttons the count is 0 and nothing is added.
    for (const auto& b : buttons) {
        d.button_text.push_back(b.text);
        d.frButton_text.push_back(b.frText);
        d.button_color.push_back(b.color);
        d.button_methods.push_back(b.method);
    }
    return PushEnvelope::Wrap(LudoNumberEventList::SHOW_POPUP, record);
}

std::string LudoMessages::AlertPopup(std::string_view message, std::string_view frMessage, int errorCode) {
    LudoClassic::AlertMessage record;
    record.data.en = Name(LudoNumberEventList::ALERT_POPUP);
    record.data.message = message;
    record.data.frMessage = frMessage;
    record.data.errorCode = errorCode;
    return PushEnvelope::Wrap(LudoNumberEventList::ALERT_POPUP, record);
}

// The plain acknowledgement of a request that needs no data back; Error is its counterpart, with
// `success` false and a reason.
std::string LudoMessages::Ok(std::string_view event) { return Json{{"en", event}, {"success", true}}.dump(); }

std::string LudoMessages::Error(std::string_view event, std::string_view reason) {
    return Json{{"en", event}, {"success", false}, {"error", reason}}.dump();
}

// Answers a leave request in both outcomes. LudoServer passes the freed seat and an empty error on
// success, and seat -1 with a reason on refusal.
std::string LudoMessages::LeaveAnswer(bool success, int seat, std::string_view error, std::string_view userId,
                                      std::string_view tableId) {
    LudoClassic::LeaveTableE record;
    record.data.success = success;
    record.data.playerSeatIndex = seat;
    const auto metrics = AnswerMetrics(userId, tableId);
    record.metrics.srct = metrics.srct;
    record.metrics.srpt = metrics.srpt;
    record.metrics.userId = metrics.userId;
    record.metrics.tableId = metrics.tableId;
    record.userId = userId;
    record.tableId = tableId;
    auto answer = wire::ToJson(record);
    // The record leaves its free-type `error` out; a refusal still says why.
    answer["data"]["error"] = error;
    return answer.dump();
}

// The Nid is returned with its JSON type unchanged: 7 comes back as 7 and "7" as "7".
std::string LudoMessages::HeartBeatAnswer(const nlohmann::json& nid) {
    return Json{{"en", "HEART_BEAT"}, {"data", {{"Nid", nid}}}}.dump();
}

}  // namespace ludo_server
