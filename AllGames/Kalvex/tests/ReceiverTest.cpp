// Every server message through the real road (scripted peer, socket, shared
// hook, receiver) to its handler, and every malformed one dropped with a log
// line and no change.
#include <gtest/gtest.h>

#include <functional>

#include "Events/EventsName.h"
#include "Gameplay/FruitController.h"
#include "KalvexSceneFixture.h"
#include "ScriptedPeer.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex::testing {
namespace {

// The longest wait for a condition, in virtual seconds. RunUntil returns false when it passes, so
// a missing sign-up fails a test and does not hang it.
constexpr double kBound = 10.0;

std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

// A two-player scene already connected to a scripted peer, with its sign-up sent but not answered.
// The tests push server messages and read the result from the scene's own objects, so each one
// covers the whole way from socket to handler.
class Receiver : public ::testing::Test {
protected:
    Receiver() : peer(scene.io) {
        scene.Configure(peer.Port(), 2);
        scene.Build();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. Exactly one sign-up is expected.
        EXPECT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == 1; }, kBound));
    }

    // One message from the server, and the frames it takes to arrive.
    void Push(const std::string& text) {
        // Sending alone changes nothing in the scene: its frames poll the io_context, so they have
        // to run before a test looks.
        peer.Send(text);
        scene.Run(0.05);
    }

    // Puts the opponent first in the list and at seat 0, the reverse of how the scene shows the
    // players, so that code going by list order or seat number would fail. The sign-up answer
    // comes first because it tells the scene which id is its own.
    void SignUpAndJoin() {
        Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
        Push(Message(EventsName::JOIN_TABLE,
                     R"({"tableId":"tbl-5f2e9a71c3d4","userJoinData":[)"
                     R"({"seatIndex":0,"userId":"bob","username":"Bartholomew","profilePic":"b.png","score":4},)"
                     R"({"seatIndex":1,"userId":"alice","username":"alice","profilePic":"a.png","score":2}]})"));
    }

    KalvexSceneFixture scene;
    ScriptedPeer peer;
};

TEST_F(Receiver, SignUpAnswerStoresTheOwnIdAndAFreshStartClearsWhatWasThrown) {
    // The fruit is made from a template and entered in both lists by hand, so the test needs no
    // fruit names and no batch from the server.
    engine::SceneObject* fruit = scene.Thrower().fruitTemplates.at(0).Instantiate(scene.runtime);
    scene.Thrower().spawnedFruitsList.push_back(fruit);
    scene.Ui().oldFruitList.push_back(fruit);
    // Confirms that the fruit can be found, or the empty result after the sign-up would prove
    // nothing.
    ASSERT_EQ(scene.runtime.FindComponents<FruitController>(true).size(), 1u);
    Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
    EXPECT_TRUE(scene.Socket().isSignupReceived);
    EXPECT_EQ(scene.Ui().userOwnId, "alice");
    EXPECT_TRUE(scene.runtime.FindComponents<FruitController>(true).empty()) << "the fruit was destroyed";
    EXPECT_TRUE(scene.Thrower().spawnedFruitsList.empty());
    EXPECT_TRUE(scene.Ui().oldFruitList.empty());
}

// The same start as the test above with only reJoin changed, so the flag alone decides whether the
// fruits survive.
TEST_F(Receiver, RejoinSignUpKeepsWhatWasThrown) {
    engine::SceneObject* fruit = scene.Thrower().fruitTemplates.at(0).Instantiate(scene.runtime);
    scene.Thrower().spawnedFruitsList.push_back(fruit);
    Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":true})"));
    EXPECT_EQ(scene.runtime.FindComponents<FruitController>(true).size(), 1u);
    EXPECT_FALSE(fruit->IsDestroyed());
    EXPECT_EQ(scene.Thrower().spawnedFruitsList.size(), 1u);
}

TEST_F(Receiver, JoinTableSeatsTheOwnPlayerInSlotZeroWhereverTheServerListsThem) {
    std::vector<std::pair<bool, std::string>> avatars;
    // The hook is static and its callback writes to a local vector, so it is removed as soon as
    // the join has been handled.
    const auto id = AllAction::SetProfileTexture.Add(
        [&](bool opponent, const std::string& url) { avatars.emplace_back(opponent, url); });
    SignUpAndJoin();
    AllAction::SetProfileTexture.Remove(id);

    const auto& own = scene.Ui().playerDetails[0];
    const auto& other = scene.Ui().playerDetails[1];
    // The own player has two name labels: the first says "You" and the second shows the real name.
    EXPECT_EQ(TextOf(own.playerNameText[0]), "You");
    EXPECT_EQ(TextOf(own.playerNameText[1]), "alice");
    EXPECT_EQ(TextOf(own.playerScoreText[0]), "2");
    // Bartholomew is longer than six characters, so the first six and an ellipsis are shown.
    EXPECT_EQ(TextOf(other.playerNameText[0]), "Bartho...");
    EXPECT_EQ(TextOf(other.playerScoreText[0]), "4");
    EXPECT_EQ(TextOf(scene.Ui().tebleID), "#9a71c3d4");  // the id's last 8 characters
    EXPECT_EQ(SocketEventGetter::tableIDStore, "tbl-5f2e9a71c3d4");
    EXPECT_EQ(GameMaster::playerID, "alice");
    EXPECT_EQ(GameMaster::playername, "alice");
    EXPECT_EQ(scene.Master().gameState, GameMaster::GameState::run);
    // With both seats taken the player can no longer cancel. The join with only the own player,
    // below, leaves the button usable.
    EXPECT_FALSE(scene.Matchmaking().cancleButton->Interactable());
    EXPECT_FALSE(scene.Matchmaking().pwfCancelButton->Interactable());
    EXPECT_TRUE(scene.Matchmaking().isStop);
    // The avatars are asked for in the server's order, the opponent's first, each with a flag that
    // tells whose it is.
    EXPECT_EQ(avatars, (std::vector<std::pair<bool, std::string>>{{true, "b.png"}, {false, "a.png"}}));
}

// Six characters are the longest name shown whole: "Sixsix" stays, and "Sevense" with seven is
// cut. The accented name shows that characters are counted and not bytes: "Zoë Él" is six
// characters but eight bytes in UTF-8. An empty name stays empty and gets no ellipsis.
TEST_F(Receiver, NamesAreShortenedToSixCharactersAndAnEllipsis) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Bob", "Bob"}, {"Sixsix", "Sixsix"}, {"Sevense", "Sevens..."}, {"Zoë Éléonore", "Zoë Él..."}, {"", ""},
    };
    Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
    for (const Case& c : cases) {
        // Each join overwrites the label of the one before, so one scene serves all cases. Bob is
        // not the own id, so his name lands in slot 1.
        Push(Message(EventsName::JOIN_TABLE, R"({"tableId":"t","userJoinData":[{"userId":"bob","username":")" +
                                                 std::string(c.name) + R"("}]})"));
        EXPECT_EQ(TextOf(scene.Ui().playerDetails[1].playerNameText[0]), c.shown) << c.name;
    }
}

TEST_F(Receiver, AJoinWithOnlyTheOwnPlayerLeavesTheCancelButtonsUsable) {
    Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
    Push(
        Message(EventsName::JOIN_TABLE, R"({"tableId":"t-1","userJoinData":[{"userId":"alice","username":"alice"}]})"));
    EXPECT_TRUE(scene.Matchmaking().cancleButton->Interactable());
    EXPECT_EQ(TextOf(scene.Ui().playerDetails[0].playerNameText[0]), "You");
}

// Until the sign-up is answered the scene does not know its own id and cannot tell the players
// apart, so the join stores no table id.
TEST_F(Receiver, AJoinBeforeAnySignUpAnswerOnlySetsTheFlowRunning) {
    Push(
        Message(EventsName::JOIN_TABLE, R"({"tableId":"t-1","userJoinData":[{"userId":"alice","username":"alice"}]})"));
    EXPECT_EQ(scene.Master().gameState, GameMaster::GameState::run);
    EXPECT_TRUE(SocketEventGetter::tableIDStore.empty());
}

TEST_F(Receiver, MatchmakingWaitShowsTheScreenAndCountsTheSecondsDown) {
    SignUpAndJoin();
    Push(Message(EventsName::WAITING_PLAYER_TIMER, R"({"timer":30,"isPrivateTable":false})"));
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::MatchcMaking));
    EXPECT_FALSE(scene.Ui().IsPanelActive(GamePanels::Gameplay));
    // The push has run only 0.05 s, so the first second has not passed. After 2 s more, 2.05 s in
    // all, two seconds are gone and 28 is left.
    EXPECT_EQ(TextOf(scene.Ui().matchmakingTimertxt), "30");
    scene.Run(2.0);
    EXPECT_EQ(TextOf(scene.Ui().matchmakingTimertxt), "28");
}

TEST_F(Receiver, CountDownOpensTheGameplayAndTicksEverySecond) {
    SignUpAndJoin();
    Push(Message(EventsName::WAITING_PLAYER_TIMER, R"({"timer":30})"));
    Push(Message(EventsName::GAME_START_COUNT_DOWN, R"({"tableId":"t","time":3})"));
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::Gameplay));
    EXPECT_FALSE(scene.Ui().IsPanelActive(GamePanels::MatchcMaking));
    EXPECT_TRUE(scene.Master().isPlay);
    EXPECT_FALSE(scene.Matchmaking().IsShuffling());
    EXPECT_EQ(TextOf(scene.Master().gamestartCountDowntext), "3");
    // The timer is one ahead of the label: while 3 is shown it already holds 2, the number that
    // comes next. It reaches 0 once the count is over.
    EXPECT_EQ(GameMaster::gameStartCountTimer, 2);
    scene.Run(1.0);
    EXPECT_EQ(TextOf(scene.Master().gamestartCountDowntext), "2");
    scene.Run(2.0);
    EXPECT_EQ(GameMaster::gameStartCountTimer, 0);
}

// One row per message the game hands on: what it is, and what shows it arrived.
struct Route {
    const char* name;
    std::string text;
    // Asked right after the message has had its frames. It looks for an effect of that one
    // message, on the scene or in its log.
    std::function<bool(KalvexSceneFixture&)> arrived;
};

// All rows run in one scene and in this order, so a row builds on those before it: the fruit names
// must be known before a batch can be thrown. Of the four names the unknown Dragonfruit is dropped
// and three entries are stored, with Kiwi moved up to index 1. In the single batch, number 9
// matches no entry, so one of two is thrown.
TEST_F(Receiver, EveryMessageReachesItsHandler) {
    const Route routes[] = {
        {"DEFAULT_FRUITS",
         Message(EventsName::DEFAULT_FRUITS, R"({"defaultFruits":["Apple","Dragonfruit","Kiwi","Bomb"]})"),
         [](auto& s) { return s.Thrower().storeFruits.size() == 3 && s.Thrower().storeFruits[1]->Name() == "Kiwi"; }},
        {"RANDOM_FRUITS", Message(EventsName::RANDOM_FRUITS, R"({"Fruits":[0,1],"Spawn_point":[4,0]})"),
         [](auto& s) { return s.Logged("Batch of 2 item(s), 2 thrown") && s.Thrower().spawnedFruitsList.size() == 2; }},
        {"RANDOM_FRUITS_SINGLE", Message(EventsName::RANDOM_FRUITS_SINGLE, R"({"Fruits":[2,9],"Spawn_point":[1,1]})"),
         [](auto& s) { return s.Logged("Batch of 2 item(s), 1 thrown"); }},
        {"REMOVE_FRUITS", Message(EventsName::REMOVE_FRUITS, R"({"score":12,"combo":"3"})"),
         [](auto& s) { return TextOf(s.Ui().currentScoreText) == "12" && s.Ui().combo == 3; }},
        {"OPPONENT_SCORE", Message(EventsName::OPPONENT_SCORE, R"({"opponent_Score":7})"),
         [](auto& s) { return TextOf(s.Ui().playerDetails[1].playerScoreText[0]) == "7"; }},
        {"MISS_FRUIT", Message(EventsName::MISS_FRUIT, R"({"life":2})"),
         [](auto& s) { return s.Ui().wrongImages[2]->GetPicture() == s.Ui().wrongSprite; }},
        {"GAMEOVER", Message(EventsName::GAMEOVER, R"({"final_score":31})"),
         [](auto& s) { return s.Ui().isGameOver && s.Logged("final score 31"); }},
        {"USER_GAME_REJOINED",
         Message(EventsName::USER_GAME_REJOINED,
                 R"({"rejoinData":{"tableId":"t-9","state":"ROUND_STARTED","life":2}})"),
         [](auto& s) {
             return SocketEventGetter::tableIDStore == "t-9" && s.Logged("table t-9 in state ROUND_STARTED");
         }},
        {"SHOW_POPUP_SOCKET_EVENT",
         Message(EventsName::SHOW_POPUP_SOCKET_EVENT, R"({"message":"Server busy","frMessage":"Serveur occupé"})"),
         [](auto& s) {
             // The popup also sets the flow to idle, so a row added after this one no longer finds
             // it running.
             return s.Ui().IsPanelActive(GamePanels::AlerPopup) && TextOf(s.Ui().messageText) == "Server busy" &&
                    s.Master().gameState == GameMaster::GameState::idle;
         }},
        {"LEAVE_TABLE_RESPONSE", Message(EventsName::LEAVE_TABLE_RESPONSE, R"({"userId":"bob"})"),
         [](auto& s) { return s.Logged("Player bob left the table") && !s.runtime.QuitRequested(); }},
        {"HEART_BEATS", Message(EventsName::HEART_BEATS, "{}"), [](auto& s) { return s.Socket().isHeartBeatReceived; }},
    };
    SignUpAndJoin();
    for (const Route& route : routes) {
        // Cleared before each row, so that the last one sees the flag set by its own message and
        // not by an earlier heartbeat.
        scene.Socket().isHeartBeatReceived = false;
        Push(route.text);
        EXPECT_TRUE(route.arrived(scene)) << route.name;
    }
}

// One scene at a time: scenes of one process share the game's hooks.
void SeatedScene(const std::function<void(KalvexSceneFixture&, ScriptedPeer&)>& play) {
    // Scene and peer live only for this call, so a test can play several matches one after
    // another. The peer runs on the scene's io_context and so is declared after it.
    KalvexSceneFixture scene;
    ScriptedPeer server(scene.io);
    scene.Configure(server.Port());
    scene.Build();
    // A failed ASSERT leaves this helper alone: `play` is skipped, but the calling test goes on.
    ASSERT_TRUE(scene.RunUntil([&] { return server.Count(EventsName::SIGNUP) == 1; }, kBound));
    play(scene, server);
}

// The matchmaking screen itself shows the outcome here, so no alert may open over it. The
// connection is ended by switching off the socket's object.
TEST(ReceiverMatchNotFound, APublicTableShowsTheNotFoundStateAndEndsTheConnection) {
    SeatedScene([](KalvexSceneFixture& scene, ScriptedPeer& server) {
        server.Send(Message(EventsName::MATCH_NOT_FOUND,
                            R"({"alert":"Nobody came","frAlert":"Personne","isPrivateTable":false})"));
        scene.Run(0.1);
        EXPECT_TRUE(scene.Matchmaking().players_Not_Found->ActiveSelf());
        EXPECT_FALSE(scene.Matchmaking().finding_players->ActiveSelf());
        EXPECT_FALSE(scene.Socket().Object().ActiveSelf());
        EXPECT_FALSE(scene.Ui().IsPanelActive(GamePanels::AlerPopup));
    });
}

// The same message with only isPrivateTable changed: now the alert text is shown in the popup, and
// the connection ends just the same.
TEST(ReceiverMatchNotFound, APrivateTableShowsTheAlertAndEndsTheConnection) {
    SeatedScene([](KalvexSceneFixture& scene, ScriptedPeer& server) {
        server.Send(Message(EventsName::MATCH_NOT_FOUND,
                            R"({"alert":"Nobody came","frAlert":"Personne","isPrivateTable":true})"));
        scene.Run(0.1);
        EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::AlerPopup));
        EXPECT_EQ(TextOf(scene.Ui().messageText), "Nobody came");
        EXPECT_FALSE(scene.Socket().Object().ActiveSelf());
    });
}

TEST(ReceiverResults, EachResultEndsTheConnectionForGood) {
    // Each message is paired with the handler name expected in the log, which tells the three
    // results apart although they all end the connection. The rows are nearly empty, so a result
    // with missing fields must be accepted too.
    const std::pair<const char*, std::string> results[] = {
        {"WinningDataSet", Message(EventsName::WINNER, R"({"userId":"alice","playerDetails":[{"userId":"alice"}]})")},
        {"SingleWinningDataSet", Message(EventsName::SINGLE_WINNER, R"({"userId":"alice","message":"left"})")},
        {"TieDataSet", Message(EventsName::TIE_GAME, R"({"playerDetails":[{},{}]})")},
    };
    for (const auto& [handler, text] : results) {
        SeatedScene([&](KalvexSceneFixture& scene, ScriptedPeer& server) {
            server.Send(text);
            scene.Run(0.1);
            EXPECT_TRUE(scene.Logged(handler)) << handler;
            EXPECT_FALSE(scene.Socket().Object().ActiveSelf()) << handler;
            EXPECT_EQ(scene.Socket().socketState, SocketConnectionState::DISCONNECT) << handler;
            // Leaves time for an attempt to reconnect. The peer counts all connections it ever
            // had, so a total of 1 shows that none was made, even one closed again since.
            scene.Run(4.0);
            EXPECT_EQ(server.Connections(), 1) << handler << ": no reconnection after a result";
            EXPECT_EQ(server.OpenConnections(), 0) << handler;
        });
    }
}

// What a player or the server could tell about the scene; a dropped message changes none of it.
struct Snapshot {
    // Labels are kept as the text they show and the flow as plain values, so a copy stays as it
    // was while the scene moves on. The last raw message text is part of it: a dropped message
    // must not be stored there either.
    std::string responseString, tableId, ownId, score, opponentScore, ownName, timer;
    bool signedUp, play;
    GameMaster::GameState flow;
    SocketConnectionState socket;
    std::size_t kinds;
    std::vector<bool> panels;
    // The addresses of the pictures in the life marks, kept only to be compared. A mark given
    // another picture shows up as another address, without looking at pixels.
    std::vector<const void*> marks;

    // The values are given by position, so their order must match the declaration above, and a new
    // field has to be added at the same place in both. The two empty braces stand for the vectors,
    // which are filled afterwards.
    static Snapshot Of(KalvexSceneFixture& s) {
        Snapshot shot{SocketEventGetter::responseString,
                      SocketEventGetter::tableIDStore,
                      s.Ui().userOwnId,
                      TextOf(s.Ui().currentScoreText),
                      TextOf(s.Ui().playerDetails[1].playerScoreText[0]),
                      TextOf(s.Ui().playerDetails[0].playerNameText[1]),
                      TextOf(s.Ui().matchmakingTimertxt),
                      s.Socket().isSignupReceived,
                      s.Master().isPlay,
                      s.Master().gameState,
                      s.Socket().socketState,
                      s.Thrower().storeFruits.size(),
                      {},
                      {}};
        // Goes by number over the whole panel enum, so a panel that a bad message opens or closes
        // is noticed whichever it is.
        for (int p = 0; p < kGamePanelCount; ++p)
            shot.panels.push_back(s.Ui().IsPanelActive(static_cast<GamePanels>(p)));
        // A MISS_FRUIT that got through would change one of these marks: in the routing test, life
        // 2 puts the wrong sprite on mark 2.
        for (const auto* mark : s.Ui().wrongImages)
            shot.marks.push_back(mark->GetPicture().get());
        return shot;
    }
    // The defaulted comparison covers every field, so one added later is compared without further
    // work.
    bool operator==(const Snapshot&) const = default;
};

// The texts fail at different depths: no JSON or no object, a missing, non-text or unknown event
// name ("signup" in lower case counts as unknown), fields of the wrong type, and numbers out of
// range, such as a life of 7 or -1 or a time of 1e12, which no 32-bit integer holds. The last one
// is cut off before its closing braces.
TEST_F(Receiver, MalformedMessagesAreDroppedWithALogLineAndChangeNothing) {
    // The id mallory appears in no valid message, so if any part of a bad one were taken over it
    // would differ from the alice stored before.
    const char* const bad[] = {
        "not json at all",
        "[1,2,3]",
        R"({"data":{"id":"mallory"}})",
        R"({"EVENT":5,"data":{}})",
        R"({"EVENT":"NO_SUCH_MESSAGE","data":{}})",
        R"({"EVENT":"signup","data":{"id":"mallory"}})",
        R"({"EVENT":"POP_FRUITS","data":{}})",
        R"({"EVENT":"SAVE_USER_POPUP","data":{}})",
        R"({"EVENT":"SIGNUP","data":{"id":"mallory","reJoin":"yes"}})",
        R"({"EVENT":"SIGNUP","data":"mallory"})",
        R"({"EVENT":"JOIN_TABLE","data":{"tableId":42}})",
        R"({"EVENT":"JOIN_TABLE","data":{"tableId":"x","userJoinData":{"userId":"mallory"}}})",
        R"({"EVENT":"WAITING_PLAYER_TIMER","data":{"timer":"30"}})",
        R"({"EVENT":"GAME_START_COUNT_DOWN","data":{"time":1e12}})",
        R"({"EVENT":"DEFAULT_FRUITS","data":{"defaultFruits":[1,2]}})",
        R"({"EVENT":"REMOVE_FRUITS","data":[12]})",
        R"({"EVENT":"MISS_FRUIT","data":{"life":7}})",
        R"({"EVENT":"MISS_FRUIT","data":{"life":-1}})",
        R"({"EVENT":"WINNER","data":{"playerDetails":[{"amount":"lots"}]}})",
        R"({"EVENT":"MATCH_NOT_FOUND","data":{"isPrivateTable":"no"}})",
        R"({"EVENT":"JOIN_TABLE","data":{"tableId":"x")",
    };
    SignUpAndJoin();
    // A timer of 0 keeps the label still. The 21 messages below take 0.05 s each, 1.05 s together,
    // and a running timer would change the snapshot by itself.
    Push(Message(EventsName::WAITING_PLAYER_TIMER, R"({"timer":0})"));
    // Taken once and compared after every message, so a change that builds up over several of them
    // is caught as well.
    const Snapshot before = Snapshot::Of(scene);
    for (const char* text : bad) {
        // Emptied each time, so that the log line found must come from this message and not from
        // the one before.
        scene.log.clear();
        Push(text);
        EXPECT_TRUE(scene.Logged("Dropped a message")) << text;
        EXPECT_TRUE(Snapshot::Of(scene) == before) << text;
    }
    // The bad WINNER and MATCH_NOT_FOUND did not end the connection, as valid ones would have.
    EXPECT_TRUE(scene.Socket().Object().ActiveSelf());
}

}  // namespace
}  // namespace Kalvex::testing
