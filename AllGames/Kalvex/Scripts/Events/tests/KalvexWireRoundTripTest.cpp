// Every fruit-game message record, written, read and compared. Each sample
// holds every key of its record tree in declaration order, so a field missing
// from a record's field list, declared out of order or with the wrong type
// shows up as a text that does not come back unchanged.

#include <gtest/gtest.h>

#include <string>

#include "Events/KalvexWire.h"
#include "wire/testing/RoundTrip.h"

namespace Kalvex {
namespace {

using wire::testing::RoundTrip;
using wire::testing::RoundTripCase;

// One player entry, spliced into both the WINNER and the SINGLE_WINNER sample. It is a macro
// because only adjacent literals are joined by the compiler; a string constant couldn't stand
// between two raw literals. The keys follow the declaration order of PlayerDetail, so a change to
// that record has to be repeated here. The tie sample spells out its own entry, as its record has
// no `message`.
#define PLAYER_DETAIL \
    R"({"message":"m","userId":"u1","final_score":120,"isWinner":true,"user_Name":"Asha","user_profile_pic":"p","amount":18.5})"

// Builds one case per record from a name and a sample text, with the record type given as the
// template argument. The single values in the samples are neither 0, false nor empty, so one lost
// on the way would come back as its default: `"life":2` would return as `"life":0` and differ. The
// place of `EVENT` follows each record: last in the cut, miss and heart beat requests, first in
// most others, while LeaveTableResponse has `eventName` instead. The list is kept by hand, so a
// new record is tested once it gets an entry here.
std::vector<RoundTripCase> AllCases() {
    return {
        RoundTrip<SignupRequest>(
            "SignupRequest",
            R"({"EVENT":"SIGNUP","data":{"userId":"u","lobbyId":"l","gameId":"g","entryFee":"10","accessToken":"t",)"
            R"("minPlayer":2,"noOfPlayer":2,"maximumSeat":2,"winningAmount":18.5,"isUseBot":true,"moneyMode":"RealMoney",)"
            R"("totalRound":1,"userName":"n","profilePic":"p","isFTUE":true,"latitude":"12.5","longitude":"77.25",)"
            R"("projectType":"pt","gameModeId":"m","isPrivateTable":true,"privateTableCode":"c",)"
            R"("isPrivateTableRematch":true,"isHost":true,"tableId":"t1"}})"),
        RoundTrip<CutFruitRequest>("CutFruitRequest", R"({"data":{"Cut_Fruits":[1,5,2]},"EVENT":"CUT_FRUIT"})"),
        RoundTrip<MissFruitReq>("MissFruitReq", R"({"data":{"Miss_fruits":[6]},"EVENT":"MISS_FRUIT"})"),
        RoundTrip<HeartBeatReq>("HeartBeatReq", R"({"data":{"HEART_BEATS":"HEART_BEATS"},"EVENT":"HEART_BEATS"})"),
        RoundTrip<LeaveTableDataReq>(
            "LeaveTableDataReq",
            R"({"EVENT":"LEAVE_TABLE_RESPONSE","data":{"userId":"u","tableId":"t","seatIndex":1}})"),
        RoundTrip<SignupResponse>(
            "SignupResponse",
            R"({"EVENT":"SIGNUP","data":{"id":"u","username":"n","profilePic":"p","tableId":"t","socketid":"s",)"
            R"("gameId":"g","lobbyId":"l","isPlay":1,"reJoin":true}})"),
        RoundTrip<JointableResponseMain>(
            "JointableResponseMain",
            R"({"EVENT":"JOIN_TABLE","data":{"tableId":"0123456789abcdef","userJoinData":[{"seatIndex":1,"userId":"u",)"
            R"("username":"n","profilePic":"p","score":3}],"isPrivateTable":true,"isReconnect":true,)"
            R"("privateTableInfo":{"code":"C","link":"L","isHost":true,"message":"M"}}})"),
        RoundTrip<PlayertimerMain>("PlayertimerMain",
                                   R"({"EVENT":"WAITING_PLAYER_TIMER","data":{"timer":30,"isPrivateTable":true}})"),
        RoundTrip<GameCountDown>("GameCountDown",
                                 R"({"EVENT":"GAME_START_COUNT_DOWN","data":{"tableId":"t","time":3}})"),
        RoundTrip<FruitStoreMain>("FruitStoreMain",
                                  R"({"EVENT":"DEFAULT_FRUITS","data":{"defaultFruits":["Apple","Bomb"]}})"),
        RoundTrip<FruitDetailDataMain>("FruitDetailDataMain",
                                       R"({"EVENT":"RANDOM_FRUITS","data":{"Fruits":[1,2],"Spawn_point":[0,4]}})"),
        RoundTrip<FruitDataSignleMain>("FruitDataSignleMain",
                                       R"({"EVENT":"RANDOM_FRUITS_SINGLE","data":{"Fruits":[3],"Spawn_point":[2]}})"),
        RoundTrip<RemoveFruitMain>("RemoveFruitMain", R"({"EVENT":"REMOVE_FRUITS","data":{"score":40,"combo":"3"}})"),
        RoundTrip<OpponentScoreResMain>("OpponentScoreResMain",
                                        R"({"EVENT":"OPPONENT_SCORE","data":{"opponent_Score":25}})"),
        RoundTrip<MissFruitMain>("MissFruitMain", R"({"EVENT":"MISS_FRUIT","data":{"life":2}})"),
        RoundTrip<GameOverMain>(
            "GameOverMain",
            R"({"EVENT":"GAMEOVER","data":{"message":"m","userId":"u","final_score":99,"user_Name":"n",)"
            R"("user_profile_pic":"p"}})"),
        RoundTrip<WinningRootMain>(
            "WinningRootMain", R"({"EVENT":"WINNER","data":{"userId":"u1","playerDetails":[)" PLAYER_DETAIL R"(]}})"),
        RoundTrip<SingleWinnerMain>(
            "SingleWinnerMain",
            R"({"EVENT":"SINGLE_WINNER","data":{"message":"Game Tie","userId":"u1","playerDetails":[)" PLAYER_DETAIL
            R"(]}})"),
        RoundTrip<TieResMain>(
            "TieResMain",
            R"({"EVENT":"TIE_GAME","data":{"message":"m","currentUser":"u1","playerDetails":[{"userId":"u1",)"
            R"("final_score":50,"isWinner":true,"user_Name":"n","user_profile_pic":"p","amount":9.25}]}})"),
        RoundTrip<RejoinMain>(
            "RejoinMain",
            R"({"EVENT":"USER_GAME_REJOINED","data":{"rejoinData":{"tableId":"t","seatIndex":1,"activePlayers":2,)"
            R"("remainingTimer":40,"life":2,"state":"ROUND_STARTED","tableState":"s","playersDetail":[{"profile":)"
            R"({"userId":"u","username":"n","profilePic":"p"},"seatIndex":1,"score":30,"userStatus":"PLAYING"}],)"
            R"("rejoinCountDown":3,"reconnect":true}}})"),
        RoundTrip<ShowPopupMain>(
            "ShowPopupMain",
            R"({"EVENT":"SHOW_POPUP_SOCKET_EVENT","data":{"isPopup":true,"popupType":"t","title":"T","frTitle":"FT",)"
            R"("message":"M","frMessage":"FM","buttonCounts":1,"isRedirectToPlatform":true,)"
            R"("button_text":[{"yes":"Yes","no":"No"}],"frButton_text":[{"yes":"Oui","no":"Non"}],)"
            R"("button_methods":["Close"]}})"),
        RoundTrip<MatchNotFoundMain>(
            "MatchNotFoundMain",
            R"({"EVENT":"MATCH_NOT_FOUND","data":{"alert":"A","frAlert":"FA","isPrivateTable":true}})"),
        RoundTrip<LeaveTableResponse>(
            "LeaveTableResponse",
            R"({"eventName":"LEAVE_TABLE_RESPONSE","data":{"userId":"u","tableId":"t","status":"left","seatindex":1}})"),
    };
}

// The fixture holds no state, so a case depends on nothing but its own parameter and can run alone
// or in any order.
class KalvexRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The body knows no record type. It calls the `check` that came with the case and hands it that
// case's own sample, so a single body serves every entry of AllCases.
TEST_P(KalvexRoundTrip, WriteReadCompare) { GetParam().check(GetParam().sample); }

// The last argument names each test after its record, so a failure reads as
// EveryRecord/KalvexRoundTrip.WriteReadCompare/GameCountDown instead of ending in a number.
// GoogleTest needs these names to be unique and free of spaces and punctuation; a second sample
// for the same record therefore needs a different name, such as one with a digit added.
INSTANTIATE_TEST_SUITE_P(EveryRecord, KalvexRoundTrip, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.record; });

}  // namespace
}  // namespace Kalvex
