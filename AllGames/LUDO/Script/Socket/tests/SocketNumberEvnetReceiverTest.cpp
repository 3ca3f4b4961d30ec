// Dispatch by `en`, the stored records and turn values, seating with the
// rotation, and bad pushes dropped with everything left as it was.
#include <gtest/gtest.h>

#include "LudoConnectionFixture.h"
#include "engine/Log.h"
#include "engine/StoredSettings.h"

namespace LudoClassic::testing {
namespace {

// Builds a JOIN_TABLE push in which the first entry of `seats` is the local player: it supplies
// `thisPlayerSeatIndex` and gets the user id "u-local", the others get "u" plus their seat. The
// list must not be empty, since `front()` is read. Seat 3 carries a ten-character name so that a
// test can see it cut.
std::string JoinTable(int maxPlayers, const std::vector<int>& seats) {
    nlohmann::json players = nlohmann::json::array();
    for (int seat : seats) {
        players.push_back({{"playerSeatIndex", seat},
                           {"userId", seat == seats.front() ? "u-local" : "u" + std::to_string(seat)},
                           {"username", seat == 3 ? std::string("Player3abc") : "P" + std::to_string(seat)},
                           {"userProfile", ""}});
    }
    return nlohmann::json{{"en", "JOIN_TABLE"},
                          {"data",
                           {{"playerInfo", players},
                            {"thisPlayerSeatIndex", seats.front()},
                            {"tableId", "table-9"},
                            {"playerMoves", {1, 2, 3}},
                            {"maxPlayerCount", maxPlayers}}}}
        .dump();
}

// Makes the stored own id equal the "u-local" that JoinTable gives its first seat. Without it the
// join would be handled as a list that lacks the local player.
void SignedUpAs(LudoConnectionScene& scene) { scene.runtime.GetSettings().SetString("playerOwnId", "u-local"); }

// Which seat each slot shows, -1 for a hidden slot.
std::array<int, 4> Shown(const LudoConnectionScene& scene) {
    std::array<int, 4> seats{};
    for (int slot = 0; slot < 4; ++slot)
        seats[slot] = scene.slots[slot]->Object().ActiveSelf() ? scene.slots[slot]->playerInfoData.playerSeatIndex : -1;
    return seats;
}

TEST(SocketNumberEvnetReceiver, EveryLocalSeatSitsInSlotZeroAndTheOthersFollowInSeatOrder) {
    struct Case {
        int local;
        std::array<int, 4> slots;
    };
    // A seat lands in slot (seat - local + 4) % 4. With local seat 3, seat 0 goes to (0 - 3 + 4) %
    // 4 = 1, which gives {3, 0, 1, 2}.
    for (const Case c : {Case{0, {0, 1, 2, 3}}, Case{1, {1, 2, 3, 0}}, Case{2, {2, 3, 0, 1}}, Case{3, {3, 0, 1, 2}}}) {
        LudoConnectionScene scene(HostConfig(4000));
        SignedUpAs(scene);
        // The local seat goes first because JoinTable takes it from there. For local seat 2 the
        // push lists 2, 0, 1, 3 while the slots must show 2, 3, 0, 1, so the test also proves that
        // seating follows seat numbers and not list positions.
        std::vector<int> seats{c.local};
        for (int other = 0; other < 4; ++other)
            if (other != c.local)
                seats.push_back(other);
        scene.receiver->ReciveData(JoinTable(4, seats));
        EXPECT_EQ(Shown(scene), c.slots) << "local seat " << c.local;
        EXPECT_EQ(scene.ack->mySeatIndex, c.local);
        EXPECT_EQ(scene.ack->tableId, "table-9");
        EXPECT_EQ(scene.receiver->maxPlayer, 4);
        // Three is the length of the `playerMoves` array in the push, not one of its values picked
        // by seat.
        EXPECT_EQ(scene.ack->moveLeftTotalMove, 3);
        EXPECT_EQ(scene.game->gameState, GameState::run);
    }
}

TEST(SocketNumberEvnetReceiver, TwoOppositeSeatsLeaveSlotsOneAndThreeHiddenAndALaterJoinAddsOne) {
    LudoConnectionScene scene(HostConfig(4000));
    SignedUpAs(scene);
    // Hidden beforehand, so that a slot found active can only have been shown by a join.
    for (auto* slot : scene.slots)
        slot->Object().SetActive(false);
    scene.receiver->ReciveData(JoinTable(4, {0, 2}));
    EXPECT_EQ(Shown(scene), (std::array<int, 4>{0, -1, 2, -1}));
    // The second push carries the full list again, not just the newcomer. Seats 0 and 2 must keep
    // their slots, seat 3 appears in slot 3, and slot 1 stays hidden.
    scene.receiver->ReciveData(JoinTable(4, {0, 2, 3}));
    EXPECT_EQ(Shown(scene), (std::array<int, 4>{0, -1, 2, 3}));
    // Names of seven or more characters are cut to six and "...".
    EXPECT_EQ(scene.names[0]->GetText(), "P0");
    EXPECT_EQ(scene.names[3]->GetText(), "Player...");
}

TEST(SocketNumberEvnetReceiver, ALocalSeatTheBoardDoesNotHaveSeatsNobody) {
    LudoConnectionScene scene(HostConfig(4000));
    SignedUpAs(scene);
    for (auto* slot : scene.slots)
        slot->Object().SetActive(false);
    // Seat 7 is outside the board's 0 to 3, so no rotation can be worked out from it. Seats 1 and
    // 2 are valid, yet they stay hidden too, and `mySeatIndex` is still 0 afterwards.
    scene.receiver->ReciveData(JoinTable(4, {7, 1, 2}));
    EXPECT_EQ(Shown(scene), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(scene.ack->mySeatIndex, 0);
    // A list without the local player seats the others by the last known seat.
    scene.runtime.GetSettings().SetString("playerOwnId", "someone-else");
    // No user id in this list matches the stored one any more. The rotation therefore uses seat 0,
    // putting seats 1 and 2 in slots 1 and 2, while slot 0 is not filled with the stranger who
    // sits at seat 0.
    scene.receiver->ReciveData(JoinTable(4, {0, 1, 2}));
    EXPECT_EQ(Shown(scene), (std::array<int, 4>{-1, 1, 2, -1}));
}

TEST(SocketNumberEvnetReceiver, ShownNamesAreCutAfterSixCharactersNeverInsideOne) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // "Sixsix" is the longest name left whole. In "Zoë Müller" the ë and ü take two bytes each in
    // UTF-8, so the six characters kept are eight bytes; cutting at six bytes would leave only
    // "Zoë M".
    for (const Case c : {Case{"Alice", "Alice"}, Case{"Sixsix", "Sixsix"}, Case{"Ninechars", "Ninech..."},
                         Case{"Zoë Müller", "Zoë Mü..."}, Case{"", ""}}) {
        EXPECT_EQ(LudoNumbersAcknowledgementHandler::ShownName(c.name), c.shown) << c.name;
    }
}

TEST(SocketNumberEvnetReceiver, ATurnHandlerSeesThePreviousTurnAndTheNewMoveCount) {
    LudoConnectionScene scene(HostConfig(4000));
    auto turn = [](int seat, int dice, int moves, bool extra, int count) {
        return nlohmann::json{{"en", "USER_TURN_START"},
                              {"data",
                               {{"en", "USER_TURN_START"},
                                {"startTurnSeatIndex", seat},
                                {"diceValue", dice},
                                {"isExtraTurn", extra},
                                {"movesLeft", moves},
                                {"userTurnCount", count}}}}
            .dump();
    };
    // Sets up the previous turn: seat 1, dice 4, 20 moves and count 3. The listener is added after
    // it, so it sees only the second push.
    scene.receiver->ReciveData(turn(1, 4, 20, false, 3));
    // The -1 defaults differ from every expected number, so the checks fail if the handler's log
    // line never arrives.
    struct Seen {
        int seat = -1, dice = -1, moves = -1, count = -1;
        bool extra = false;
    } seen;
    // The turn handler's own log line serves as a probe into the middle of the dispatch. Log
    // listeners run on the logging thread during the call, so the fields are copied as they stand
    // while the handler is at work.
    LogWatch listener([&](const engine::LogMessage& message) {
        if (message.text.rfind("LudoNumberGsNew", 0) == 0 && message.text.find("UserTurnStart") != std::string::npos) {
            const auto* r = scene.receiver;
            seen = {r->userStartIndex, r->diceValue, r->moveNumberAlltime, r->userTurnCount, r->isExtraTurn};
        }
    });
    scene.receiver->ReciveData(turn(2, 6, 19, true, 4));
    // The handler must still find seat 1, dice 4 and 20 moves from the first push, but already the
    // count 4 from the second. The receiver therefore has to store `userTurnCount` before calling
    // the handler and the other turn values after it.
    EXPECT_EQ(seen.seat, 1);
    EXPECT_EQ(seen.dice, 4);
    EXPECT_EQ(seen.moves, 20);
    EXPECT_FALSE(seen.extra);
    EXPECT_EQ(seen.count, 4);
    const auto* r = scene.receiver;
    EXPECT_EQ(r->userStartIndex, 2);
    EXPECT_EQ(r->diceValue, 6);
    EXPECT_EQ(r->moveNumberAlltime, 19);
    EXPECT_TRUE(r->isExtraTurn);
    EXPECT_EQ(r->userTurnStart.data.startTurnSeatIndex, 2);
}

// Everything a push may change, as one comparable value.
struct Stored {
    SignUpResponce signUp;
    JoinTableResponce join;
    UserTimeStart turn;
    DiceAnimationResponce dice;
    TokenMove move;
    int userStartIndex, diceValue, sixCount, userTurnCount, moveNumberAlltime, maxPlayer;
    bool isSix, isExtraTurn;
    std::array<int, 4> shown;
    // Compares member by member, so a receiver field is guarded by the bad-push test only once it
    // is added both here and in Snapshot.
    bool operator==(const Stored&) const = default;
};

Stored Snapshot(const LudoConnectionScene& scene) {
    const auto& r = *scene.receiver;
    // The values are matched to Stored's members by position, so their order must follow the
    // declaration.
    return {r.signUpResponce, r.joinTableResponce, r.userTurnStart, r.diceAnimationResponce,
            r.moveToken,      r.userStartIndex,    r.diceValue,     r.sixCount,
            r.userTurnCount,  r.moveNumberAlltime, r.maxPlayer,     r.isSix,
            r.isExtraTurn,    Shown(scene)};
}

TEST(SocketNumberEvnetReceiver, BadPushesAreDroppedAndLoggedWithEverythingAsItWas) {
    LudoConnectionScene scene(HostConfig(4000));
    SignedUpAs(scene);
    // Two good pushes first fill the receiver with values other than its defaults. On a fresh
    // receiver, a bad push that wrongly reset a field could go unnoticed.
    scene.receiver->ReciveData(JoinTable(4, {1, 2}));
    scene.receiver->ReciveData(
        R"({"en":"USER_TURN_START","data":{"startTurnSeatIndex":2,"diceValue":5,"movesLeft":9,"userTurnCount":7}})");
    const Stored before = Snapshot(scene);
    // The cases run from text that is not JSON, through a missing, numeric, unknown or lower-case
    // `en`, to fields of the wrong type. 99999999999 is a valid JSON number but exceeds
    // 2147483647, the largest 32-bit int, so it must be refused and not truncated.
    const std::vector<const char*> bad = {
        "not json at all",
        "[1,2,3]",
        R"({"data":{"startTurnSeatIndex":3}})",
        R"({"en":7,"data":{}})",
        R"({"en":"NO_SUCH_EVENT","data":{}})",
        R"({"en":"user_turn_start","data":{"startTurnSeatIndex":3}})",
        R"({"en":"USER_TURN_START","data":{"startTurnSeatIndex":"three"}})",
        R"({"en":"USER_TURN_START","data":{"startTurnSeatIndex":99999999999}})",
        R"({"en":"JOIN_TABLE","data":{"playerInfo":{"playerSeatIndex":0}}})",
        R"({"en":"DICE_ANIMATION_STARTED","data":{"isSix":"yes"}})",
        R"({"en":"MOVE_TOKEN","data":[]})",
        R"({"en":"FLASH_TURN","data":{"startTurnSeatIndex":0}})",
        R"({"en":"HEART_BEAT","data":{"Nid":{}}})",
    };
    int warnings = 0;
    // `rfind(..., 0) == 0` tests for a prefix, so only messages that begin with the receiver's
    // name are counted.
    LogWatch listener([&](const engine::LogMessage& message) {
        warnings += message.text.rfind("SocketNumberEvnetReceiver", 0) == 0 ? 1 : 0;
    });
    for (const char* push : bad) {
        // Taken anew for each push, so that every one must add at least one message of its own.
        // The snapshot, by contrast, is compared with the same starting state throughout.
        const int logged = warnings;
        scene.receiver->ReciveData(push);
        EXPECT_EQ(Snapshot(scene), before) << push;
        EXPECT_GT(warnings, logged) << "not logged: " << push;
    }
}

TEST(SocketNumberEvnetReceiver, TheInnerNameRoutesNotTheEventName) {
    // The peer needs the scene's io and runtime, so the scene is built first with port 0. The real
    // port is put into the launcher's configuration before the loop runs and the socket connects.
    LudoConnectionScene scene(HostConfig(0));
    LudoConnectionScene::Peer peer(scene.io, scene.runtime);
    scene.launcher->sdkConfig = HostConfig(peer.port);
    // The peer's first socket is needed below, and `at(0)` would throw if nobody had connected
    // yet.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == SocketConnection::SocketState::Connect; }));
    // The event is called JOIN_TABLE while the payload's `en` says USER_TURN_START. The turn
    // values must change and the join record must stay empty.
    peer.Push(peer.sockets.at(0), "JOIN_TABLE",
              {{"en", "USER_TURN_START"}, {"data", {{"startTurnSeatIndex", 3}, {"diceValue", 2}}}});
    ASSERT_TRUE(scene.RunUntil([&] { return scene.receiver->userStartIndex == 3; }, 2.0));
    EXPECT_EQ(scene.receiver->diceValue, 2);
    EXPECT_TRUE(scene.receiver->joinTableResponce.data.playerInfo.empty());
    // The state was Connect before the push and must have moved on to Running once it was handled.
    EXPECT_EQ(scene.socket->socketState, SocketConnection::SocketState::Running);
}

// The roll is checked both in the receiver's own fields and in the stored response, as the two are
// kept separately.
TEST(SocketNumberEvnetReceiver, ADiceRollStoresItsSixes) {
    LudoConnectionScene scene(HostConfig(4000));
    scene.receiver->ReciveData(
        R"({"en":"DICE_ANIMATION_STARTED","data":{"startTurnSeatIndex":1,"diceValue":6,"isSix":true,"sixCount":2}})");
    EXPECT_TRUE(scene.receiver->isSix);
    EXPECT_EQ(scene.receiver->sixCount, 2);
    EXPECT_EQ(scene.receiver->diceAnimationResponce.data.diceValue, 6);
}

}  // namespace
}  // namespace LudoClassic::testing
