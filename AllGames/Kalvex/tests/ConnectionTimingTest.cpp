// The connection's timing on the virtual clock against a scripted peer that
// speaks the real protocol: the repeated sign-up, the heartbeat and its missed
// answers, the reachability check, and the pause and return of the app.
#include <gtest/gtest.h>

#include "Events/EventsName.h"
#include "Events/FruitKinds.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "KalvexSceneFixture.h"
#include "ScriptedPeer.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"

namespace Kalvex::testing {
namespace {

// Checks how the client's connection behaves over time by stepping a scene on a virtual clock and
// reading what reached a scripted peer. The tests wait for a first sign-up or heartbeat to get a
// known starting point, then advance by fixed spans and compare request and connection counts with
// the socket's own state. Connections() is read as the total made so far and OpenConnections() as
// those still up, so a drop and rebuild raises the first while the second returns to one. Sign-ups
// go unanswered until a test sends the reply itself, whereas heartbeats are answered according to
// a flag.
constexpr double kBound = 10.0;
const std::string kSignUpAnswer = Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})");
const std::string kJoin =
    Message(EventsName::JOIN_TABLE,
            R"({"tableId":"table-0001","userJoinData":[{"seatIndex":0,"userId":"alice","username":"alice"}]})");

class ConnectionTiming : public ::testing::Test {
protected:
    // The peer is built from scene.io, so scene has to exist first; declaration order, not this
    // list, decides that. Configure needs the peer's port and must run before Build.
    ConnectionTiming() : peer(scene.io) { scene.Configure(peer.Port()); }

    // Brings the scene to a running match: the first sign-up is awaited, answered, and followed by
    // the seat at the table. It returns void because the ASSERT macros leave a function with a
    // plain return.
    void ConnectAndSeat() {
        scene.Build();
        ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == 1; }, kBound));
        peer.Send(kSignUpAnswer);
        peer.Send(kJoin);
        scene.Run(0.1);
        ASSERT_EQ(scene.Master().gameState, GameMaster::GameState::run);
    }

    KalvexSceneFixture scene;
    ScriptedPeer peer;
};

TEST_F(ConnectionTiming, SignsUpEveryTwoSecondsUntilTheAnswerAndThenNeverAgain) {
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == 1; }, kBound));
    EXPECT_EQ(scene.Socket().socketState, SocketConnectionState::CONNECTED);
    // Counted from the first sign-up, the readings fall at 1, 3 and 5 s, midway between the sends
    // at 2 and 4 s and the one due at 6 s, so a frame more or less cannot change a count.
    scene.Run(1.0);
    EXPECT_EQ(peer.Count(EventsName::SIGNUP), 1) << "not at once again";
    scene.Run(2.0);
    EXPECT_EQ(peer.Count(EventsName::SIGNUP), 2);
    scene.Run(2.0);
    EXPECT_EQ(peer.Count(EventsName::SIGNUP), 3);

    peer.Send(kSignUpAnswer);
    scene.Run(0.1);
    EXPECT_TRUE(scene.Socket().isSignupReceived);
    EXPECT_EQ(scene.Socket().socketState, SocketConnectionState::RUNNING);
    // Eight seconds would hold four more sign-ups at the two-second pace, so an unchanged count
    // means the repetition has ended and not just that none was due.
    scene.Run(8.0);
    EXPECT_EQ(peer.Count(EventsName::SIGNUP), 3) << "the answer ends the repetition";
    EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(ConnectionTiming, BeatsEveryTwoSecondsAndAnAnsweredBeatClearsTheMisses) {
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::HEART_BEATS) == 1; }, kBound));
    scene.Run(8.5);  // beats at 0, 2, 4, 6 and 8 s
    EXPECT_EQ(peer.Count(EventsName::HEART_BEATS), 5);
    EXPECT_EQ(scene.Socket().missCount, 0);

    // Switched off at 8.5 s, when the beat of 8 s has had its answer. The run then ends at 13.5 s,
    // after the second miss is counted and before the beat of 14 s.
    peer.answerHeartBeats = false;
    scene.Run(5.0);  // the beats of 10 and 12 s go unanswered (counted at 11 and 13 s)
    EXPECT_EQ(scene.Socket().missCount, 2);
    EXPECT_NE(scene.Socket().socketState, SocketConnectionState::DISCONNECT) << "two misses are tolerated";
    peer.answerHeartBeats = true;
    // Runs on to 15.5 s, past the answered beat of 14 s. One answer takes the count from 2
    // straight to 0, not down by one.
    scene.Run(2.0);
    EXPECT_EQ(scene.Socket().missCount, 0);
    EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(ConnectionTiming, TheThirdMissDropsTheConnectionAndAfterTheReconnectOneMissIsEnough) {
    peer.answerHeartBeats = false;
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::HEART_BEATS) == 1; }, kBound));
    scene.Run(4.5);  // misses counted at 1 and 3 s; the third at 5 s
    EXPECT_EQ(scene.Socket().missCount, 2);
    EXPECT_EQ(peer.OpenConnections(), 1);
    // 4.5 + 0.6 = 5.1 s, just past the third check. The short step reads the warning panel before
    // a reconnect can reset the interface.
    scene.Run(0.6);
    EXPECT_EQ(scene.Socket().missCount, 3);
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::IntenetConnection));
    EXPECT_TRUE(scene.Logged("Heartbeat unanswered (3 in a row)"));

    // The check loop builds a new connection within a second; its first beat
    // unanswered is one miss too many, as the counter was never cleared.
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Connections() == 2 && peer.OpenConnections() == 1; }, kBound));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Socket().missCount == 4; }, kBound));
    EXPECT_TRUE(scene.Logged("Heartbeat unanswered (4 in a row)"));
    EXPECT_TRUE(scene.RunUntil([&] { return peer.Connections() == 3; }, kBound)) << "dropped and rebuilt again";
}

TEST_F(ConnectionTiming, NoNetworkShowsTheWarningAndConnectsOnceTheNetworkReturns) {
    scene.device.SetNetworkReachable(false);
    scene.Build();
    scene.Run(3.0);
    EXPECT_EQ(peer.Connections(), 0);
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::IntenetConnection));
    scene.device.SetNetworkReachable(true);
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == 1; }, kBound));
    EXPECT_FALSE(scene.Ui().IsPanelActive(GamePanels::IntenetConnection)) << "the reconnect resets the interface";
}

TEST_F(ConnectionTiming, PauseDropsTheConnectionFreezesEveryThrownObjectAndTheReturnSignsUpAgain) {
    ConnectAndSeat();
    Spawner& spawner = scene.Thrower();
    std::vector<engine::SceneObject*> thrown;
    using engine::physics::PhysicsBody;
    // The objects go into the spawner's lists by hand, as its own throws do. Their upward speeds
    // differ (6 for kind 0, 9 for kind 3), so a speed kept for the wrong object would show.
    for (std::size_t kind : {std::size_t{0}, std::size_t{3}, static_cast<std::size_t>(kBombNumber)}) {
        engine::SceneObject* object = spawner.fruitTemplates.at(kind).Instantiate(scene.runtime);
        object->GetComponent<PhysicsBody>()->SetVelocity({1.5f, 6.0f + static_cast<float>(kind)});
        (kind == static_cast<std::size_t>(kBombNumber) ? spawner.spawnedBombList : spawner.spawnedFruitsList)
            .push_back(object);
        thrown.push_back(object);
    }
    scene.Run(0.1);  // in flight, slowing under gravity
    std::vector<float> speeds;
    for (engine::SceneObject* object : thrown)
        speeds.push_back(object->GetComponent<PhysicsBody>()->Velocity().y);
    const int signUps = peer.Count(EventsName::SIGNUP);

    scene.runtime.SetAppPaused(true);
    scene.Run(0.5);
    EXPECT_EQ(peer.OpenConnections(), 0);
    EXPECT_EQ(scene.Socket().socketState, SocketConnectionState::DISCONNECT);
    EXPECT_EQ(scene.Ui().oldFruitList.size(), 2u);
    EXPECT_EQ(scene.Ui().oldBombList.size(), 1u);
    std::vector<engine::Vec2> positions;
    for (engine::SceneObject* object : thrown) {
        EXPECT_TRUE(object->GetComponent<PhysicsBody>()->IsFrozen()) << object->Name();
        positions.push_back(object->transform.AnchoredPosition());
    }
    // The list follows the order of the kinds above: index 0 is a fruit and index 2 the bomb,
    // which keeps its speed in Bomb and not in FruitController.
    EXPECT_FLOAT_EQ(thrown[0]->GetComponent<FruitController>()->velocityY, speeds[0]);
    EXPECT_FALSE(thrown[0]->GetComponent<FruitController>()->IsEnabled());
    EXPECT_FLOAT_EQ(thrown[2]->GetComponent<Bomb>()->velocityY, speeds[2]);
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::Gameplay));
    // In the foreground the check loop rebuilds within a second, so three seconds without a new
    // connection show that it is held back.
    scene.Run(3.0);
    EXPECT_EQ(peer.Connections(), 1) << "no reconnection while in the background";
    for (std::size_t i = 0; i < thrown.size(); ++i)
        EXPECT_EQ(thrown[i]->transform.AnchoredPosition(), positions[i]) << "frozen where it was";

    // A second pause keeps the speeds of the first.
    scene.runtime.SetAppFocused(false);
    scene.Run(0.1);
    EXPECT_FLOAT_EQ(thrown[1]->GetComponent<FruitController>()->velocityY, speeds[1]);

    scene.runtime.SetAppFocused(true);
    scene.runtime.SetAppPaused(false);
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == signUps + 1; }, kBound));
    // Focus and pause both reported a return, yet a total of two connections means they led to one
    // reconnect.
    EXPECT_EQ(peer.Connections(), 2);
    EXPECT_EQ(peer.OpenConnections(), 1);
}

TEST_F(ConnectionTiming, PausingWhileTheFlowIsIdleKeepsTheConnection) {
    // The sign-up is left unanswered, so no match has begun; the same pause signals that drop a
    // seated player's connection must leave this one alone.
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) == 1; }, kBound));
    scene.runtime.SetAppPaused(true);
    scene.runtime.SetAppFocused(false);
    scene.Run(1.0);
    EXPECT_EQ(peer.OpenConnections(), 1);
    EXPECT_NE(scene.Socket().socketState, SocketConnectionState::DISCONNECT);
    EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(ConnectionTiming, TheAccessTokenTravelsInTheHandshakeAndReachesNoLogLine) {
    ConnectAndSeat();
    ASSERT_EQ(peer.Tokens().size(), 1u);
    EXPECT_EQ(peer.Tokens()[0], kTestToken);
    EXPECT_NE(peer.Requests(EventsName::SIGNUP).at(0).find(kTestToken), std::string::npos);
    for (const std::string& line : scene.log)
        EXPECT_EQ(line.find(kTestToken), std::string::npos) << line;
}

TEST_F(ConnectionTiming, EveryHookIsLeftWhenTheSceneGoes) {
    ConnectAndSeat();
    // The hooks must be seen in use first, or finding them empty after the scene change would
    // prove nothing.
    EXPECT_FALSE(AllAction::SocketResponseGetter.Empty());
    EXPECT_FALSE(AllAction::DataSendToServer.Empty());
    scene.runtime.LoadScene("Empty");
    EXPECT_TRUE(AllAction::SocketResponseGetter.Empty());
    EXPECT_TRUE(AllAction::DataSendToServer.Empty());
    EXPECT_TRUE(AllAction::ResetAll.Empty());
    EXPECT_TRUE(AllAction::WrongImageShow.Empty());
    EXPECT_TRUE(AllAction::SoloUISet.Empty());
    // A message for a scene that is gone reaches nobody.
    AllAction::SocketResponseGetter.Invoke(kSignUpAnswer);
}

}  // namespace
}  // namespace Kalvex::testing
