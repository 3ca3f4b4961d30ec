// Every Ludo message record, written, read and compared. Each sample holds
// every key of its record tree in declaration order, so a field missing from
// a record's field list, declared out of order or with the wrong type shows
// up as a text that does not come back unchanged.

#include <gtest/gtest.h>

#include <string>

#include "ModelCLass/LudoWire.h"
#include "wire/testing/RoundTrip.h"

namespace LudoClassic {
namespace {

using wire::testing::RoundTrip;
using wire::testing::RoundTripCase;

// The eight members without their braces, so that a sample can splice them between `"metrics":{`
// and `}`. It is a macro because only literals, not constants, join with the literals next to
// them. Here `srpt` is text, which suits the requests: Reconnect, LevaeTable, DiceAnimationSend
// and ScoreView.
#define METRICS_TEXT \
    R"("uuid":"5f0c2a9e-8d1b-4c3a-9e7f-1a2b3c4d5e6f","ctst":"1766448000123","srct":"a","srpt":"b","crst":"1.2","userId":"u1","apkVersion":101,"tableId":"t1")"
// The same keys with `srpt` as a number, for the answers SignUpResponce and LeaveTableE. Its value
// does not fit in 32 bits, so a narrower field would fail the read. The metrics in
// JoinTableResponce have only three keys and are written out in its sample.
#define METRICS_LONG \
    R"("uuid":"g","ctst":"c","srct":"s","srpt":1766448000999,"crst":"1.2","userId":"u1","apkVersion":101,"tableId":"t1")"

// Builds one case per record from a label and a sample. The list is kept by hand, so a new record
// is tested only once it is added here. A sample has to match the writer's compact form, without
// spaces between tokens. Flags are true in these samples for a reason: a flag lost in reading is
// written back as false, which a sample holding false could not reveal. For the same reason, give
// a new number field a value other than 0.
std::vector<RoundTripCase> AllCases() {
    namespace Emoji = LudoNumberEmojiDataClass;
    // Some samples cover more than plain fields. TurnMiss, BattleFinish and AlertMessage hold a
    // second copy of their payload under `data`; that copy has no `data` of its own, so the
    // nesting ends there and no key is written for the empty box. Its name, "inner", differs from
    // the outer one, so mixing up the two levels would show. The entry `{"seat":2}` in
    // `leftPlayerInfo` matches no declared record and has to survive as free JSON. Fractions such
    // as 7.5 and 299.5 are exact in binary, so they come back with the same digits, while an
    // integer field could not hold them.
    return {
        RoundTrip<SignRequestSDk>(
            "SignRequestSDk",
            R"({"data":{"acessToken":"tok","minPlayer":2,"maxPlayer":4,"lobbyId":"l","gameId":"g","userId":"u",)"
            R"("username":"n","userProfile":"p","entryFee":"10","winningAmount":"18.5","isUseBot":true,"isFTUE":true,)"
            R"("deviceId":"d","gameType":"DICE","projectType":"pt","gameModeId":"m","gameModeName":"DICE",)"
            R"("isPrivateTable":true,"privateTableCode":"c","isPrivateTableRematch":true,"isHost":true}})"),
        RoundTrip<SignRequest>(
            "SignRequest",
            R"({"data":{"lobbyId":"0123456789abcdef01234567","winning_amount":5,"username":"Player42","userId":"d",)"
            R"("maxPlayer":4,"userProfile":"p","entryFee":1,"gameType":"CLASSIC"}})"),
        RoundTrip<SignUpResponce>(
            "SignUpResponce",
            R"({"data":{"isAbleToReconnect":true,"roomName":"r","activePlayer":3,"numberOfPlayers":4,)"
            R"("tableState":"PLAYING","leftPlayerInfo":[{"seat":2}],"playerInfo":[{"seatIndex":1,"userId":"u",)"
            R"("username":"n","avatar":"a","tokenDetails":[0,5,12,56],"score":30,"missedTurnCount":1,)"
            R"("highestToken":56,"remainingTimer":9}],"movesLeft":7,"thisPlayerSeatIndex":1,"playerMoves":[6,2,5],)"
            R"("userTurnDetails":{"currentTurnSeatIndex":2,"isExtraTurn":true,"remainingTimer":7.5,"isExtraTime":true,)"
            R"("diceValue":6,"isDiceAnimated":true},"turnTimer":15,"extraTimer":10,"gameTimer":5,"mainGameTimer":299.5,)"
            R"("isSix":true,"sixCount":2,"userTurnCount":11,"gameType":"mode","isPrivateTable":true,)"
            R"("privateTableInfo":{"code":"C1","link":"L","isHost":true,"message":"M"},"maxPlayerCount":4},)"
            R"("metrics":{)" METRICS_LONG R"(},"userId":"u","tableId":"t"})"),
        RoundTrip<Reconnect>("Reconnect", R"({"metrics":{)" METRICS_TEXT R"(},"data":{"roomName":"r","userId":"u"}})"),
        RoundTrip<JoinTableResponce>(
            "JoinTableResponce",
            R"({"data":{"playerInfo":[{"playerSeatIndex":3,"userId":"u","username":"n","userProfile":"p"}],)"
            R"("thisPlayerSeatIndex":3,"turnTimer":15,"extraTimer":10,"playerMoves":[1,2],"tableId":"t","queueKey":"q",)"
            R"("maxPlayerCount":4},"metrics":{"srpt":1766448000123,"tableId":"t","userId":"u"},"userId":"u","tableId":"t"})"),
        RoundTrip<LevaeTable>("LevaeTable", R"({"metrics":{)" METRICS_TEXT R"(},"data":{"userSelfLeave":true}})"),
        RoundTrip<LeaveTableE>("LeaveTableE", R"({"data":{"success":true,"playerSeatIndex":2},"metrics":{)" METRICS_LONG
                                              R"(},"userId":"u","tableId":"t"})"),
        RoundTrip<LeaveTableEvent>("LeaveTableEvent",
                                   R"({"en":"LEAVE_TABLE","data":{"playerSeatIndex":2,"userSelfLeave":true}})"),
        RoundTrip<GameMainTimer>("GameMainTimer", R"({"en":"MAIN_GAME_TIMER_START","data":{"waitingTimer":300}})"),
        RoundTrip<GameTimeStart>("GameTimeStart", R"({"data":{"en":"GAME_TIMER_START","data":{},"waitingTimer":5}})"),
        RoundTrip<UserTimeStart>(
            "UserTimeStart",
            R"({"data":{"en":"USER_TURN_START","startTurnSeatIndex":1,"diceValue":4,"isExtraTurn":true,"movesLeft":9,)"
            R"("tokenPosition":[{"seatIndex":1,"tokenDetails":[0,3,0,56]}],"userTurnCount":3}})"),
        RoundTrip<ExtraTime>("ExtraTime",
                             R"({"en":"USER_EXTRA_TIME_START","data":{"startTurnSeatIndex":2,"diceValue":3,)"
                             R"("resumeTimeStamp":1766448000123,"remainingTimer":10}})"),
        RoundTrip<TurnMiss>(
            "TurnMiss",
            R"({"data":{"en":"TURN_MISSED","data":{"en":"inner","playerSeatIndex":1,"totalTurnMissCounter":1,)"
            R"("remainingTimer":1},"playerSeatIndex":2,"totalTurnMissCounter":2,"remainingTimer":3}})"),
        RoundTrip<DiceAnimationSend>("DiceAnimationSend", R"({"metrics":{)" METRICS_TEXT R"(}})"),
        RoundTrip<DiceAnimationResponce>(
            "DiceAnimationResponce",
            R"({"en":"DICE_ANIMATION_STARTED","data":{"startTurnSeatIndex":1,"diceValue":6,"autoMove":true,)"
            R"("isExtraTurn":true,"autoMoveToken":2,"isSix":true,"sixCount":1}})"),
        RoundTrip<MoveToken>("MoveToken", R"({"data":{"tokenMove":2,"flashMove":true}})"),
        RoundTrip<TokenMove>(
            "TokenMove",
            R"({"data":{"en":"MOVE_TOKEN","tokenMove":1,"movementValue":5,"isCapturedToken":true,)"
            R"("capturedTokenIndex":3,"capturedSeatIndex":2,"updatedScore":[{"seatIndex":1,"score":40}],)"
            R"("isExtraScore":true,"extraScorePlayerIndex":1,"extraScore":20,"captureTokenDecScore":12,)"
            R"("killedTokenHomePosition":-1,"playerFurthestTokenIndex":[{"seatIndex":1,"highestToken":33}]}})"),
        RoundTrip<ScoreView>("ScoreView",
                             R"({"metrics":{)" METRICS_TEXT R"(},"data":{"userID":"u","seatIndex":1,"tokenIndex":3}})"),
        RoundTrip<ScoreViewRes>("ScoreViewRes",
                                R"({"en":"SCORE_CHECK","data":{"score":17,"tokenIndex":3,"seatIndex":1}})"),
        RoundTrip<TieBreakerModel>(
            "TieBreakerModel",
            R"({"en":"TIE_BREAKER","data":{"winnerIndex":2,"isCancelToken":true,)"
            R"("userData":[{"seatIndex":2,"furthestToken":50,"tokenIndex":1},{"seatIndex":0,"furthestToken":48,"tokenIndex":3}]}})"),
        RoundTrip<BattleFinish>(
            "BattleFinish",
            R"({"data":{"en":"BATTLE_FINISH","data":{"en":"inner","showResultOnAlert":"x","payload":{"players":[]}},)"
            R"("showResultOnAlert":"yes","payload":{"players":[{"userId":"u","username":"n","seatIndex":1,)"
            R"("isPlaying":true,"avatar":"a","score":90,"winAmount":18.5,"winType":"win"}]}}})"),
        RoundTrip<AlertMessage>(
            "AlertMessage",
            R"({"data":{"en":"ALERT_POPUP","data":{"en":"inner","message":"m","frMessage":"f","errorCode":1},)"
            R"("message":"Hello","frMessage":"Bonjour","errorCode":7}})"),
        RoundTrip<PopUp>(
            "PopUp",
            R"({"en":"SHOW_POPUP","data":{"isPopup":true,"isRedirectToPlatform":true,"popupType":"commonPopup",)"
            R"("title":"T","frTitle":"FT","message":"M","frMessage":"FM","buttonCounts":2,"button_text":["Ok","No"],)"
            R"("frButton_text":["D'accord","Non"],"button_color":["red","green"],"button_methods":["OkBtn","PopupClose"]}})"),
        RoundTrip<Emoji::EmojiRequest>("EmojiRequest",
                                       R"({"en":"EMOJI","data":{"userId":"u","tableId":"t","emoji":4,"message":"m"}})"),
        RoundTrip<Emoji::EmojiResponse>(
            "EmojiResponse", R"({"en":"EMOJI","Data":{"userId":"u","tableId":"t","emoji":4,"message":"m"}})"),
    };
}

// The parameter carries all that a test needs, so the fixture has no state or setup.
class LudoRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// One body serves all record types: RoundTrip<R> fixed the type when the case was built, and
// `check` needs only the sample text. The sample is passed in from the same parameter, so a case
// cannot be run against another record's text.
TEST_P(LudoRoundTrip, WriteReadCompare) { GetParam().check(GetParam().sample); }

// The lambda names each test after its record, as in
// `EveryRecord/LudoRoundTrip.WriteReadCompare/TokenMove`, so a failure points at the record and
// not at a position in the list. GoogleTest requires these names to be unique and made of letters,
// digits or underscores. A second sample for the same record therefore needs a label of its own,
// and a label such as `Emoji::EmojiRequest` would be refused, which is why that case is called
// `EmojiRequest`.
INSTANTIATE_TEST_SUITE_P(EveryRecord, LudoRoundTrip, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.record; });

}  // namespace
}  // namespace LudoClassic
