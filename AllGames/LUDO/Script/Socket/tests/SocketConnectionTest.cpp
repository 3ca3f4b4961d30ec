// The connection against a scripted peer on the virtual clock: the URL, the
// auth object, when "SIGNUP" and "RECONNECTION" go out, and the supervisor.
#include <gtest/gtest.h>

#include "LudoConnectionFixture.h"
#include "engine/Log.h"

namespace LudoClassic::testing {
namespace {

using State = SocketConnection::SocketState;
// A sign-up is sent on a frame and crosses loopback within a few more.
constexpr double kDeliverySlack = 0.1;

double TimeNow(LudoConnectionScene& scene) { return scene.runtime.GetTime().Now(); }

TEST(SocketConnection, PortZeroConnectsToTheHostAndTheSocketIoPathIsAddedOnce) {
    auto config = HostConfig(4000);
    // No server is needed here, as only the composed URL is checked. With port "0" the host URL
    // keeps its own port, 9.
    config.data.socketDetails.hostURL = "http://127.0.0.1:9";
    config.data.socketDetails.portNumber = "0";
    LudoConnectionScene scene(config);
    scene.runtime.Run(0.2);
    EXPECT_EQ(scene.socket->socketUrl, "http://127.0.0.1:9/socket.io/");
    // Two more calls on top of the scene's own: a path appended to the stored URL on each call
    // would show up repeated.
    scene.socket->CreateSocket();
    scene.socket->CreateSocket();
    EXPECT_EQ(scene.socket->socketUrl, "http://127.0.0.1:9/socket.io/");
}

TEST(SocketConnection, TheFirstConfirmationIsAnsweredBySignUpTwoSecondsLater) {
    LudoConnectionScene scene(HostConfig(0));
    LudoConnectionScene::Peer peer(scene.io, scene.runtime);
    // The peer needs the scene's io and runtime, so the scene is built first with port 0 as a
    // placeholder. The real port is put in before any frame runs; set later, the first attempt
    // would go to the wrong port.
    scene.launcher->sdkConfig = HostConfig(peer.port);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Connect; }));
    const double confirmed = TimeNow(scene);
    // Stops 1.9 s after the confirmation, where nothing may have been sent yet. The checks that
    // follow then accept a sign-up between 1.9 s and 2.1 s.
    scene.runtime.Run(2.0 - kDeliverySlack);
    EXPECT_TRUE(peer.Named("SIGNUP").empty()) << "SIGNUP went out before its 2 s";
    ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("SIGNUP").empty(); }, 1.0));
    EXPECT_NEAR(peer.Named("SIGNUP")[0].at - confirmed, 2.0, kDeliverySlack);
    // The token went in the handshake's auth object.
    ASSERT_EQ(peer.auths.size(), 1u);
    // Compares the whole object, so an extra key beside the token would fail too.
    EXPECT_EQ(peer.auths[0], (nlohmann::json{{"token", "tok.secret-of-the-player"}}));
}

TEST(SocketConnection, WithoutTheHostTheHandshakeCarriesNoAuth) {
    LudoConnectionScene scene(HostConfig(0), /*underHost=*/false);
    LudoConnectionScene::Peer peer(scene.io, scene.runtime);
    // Only the third entry leads to the peer. Reaching Connect therefore also shows that
    // ServerType::Local picks index 2.
    scene.socket->ALLServerURL = {"http://127.0.0.1:1", "http://127.0.0.1:1",
                                  "http://127.0.0.1:" + std::to_string(peer.port)};
    scene.socket->serverType = SocketConnection::ServerType::Local;
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Connect; }));
    ASSERT_EQ(peer.auths.size(), 1u);
    // Expects JSON null, not an empty object.
    EXPECT_TRUE(peer.auths[0].is_null()) << peer.auths[0].dump();
}

TEST(SocketConnection, TwoConfirmationsScheduleTwoSignUpsAndTheFirstAnswerCancelsThePendingOne) {
    LudoConnectionScene scene(HostConfig(0));
    LudoConnectionScene::Peer peer(scene.io, scene.runtime);
    scene.launcher->sdkConfig = HostConfig(peer.port);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Connect; }));
    scene.runtime.Run(0.5);
    // A second confirmation on the same socket, 0.5 s after the first. The sign-ups are then due
    // 2.0 s and 2.5 s after the first confirmation.
    peer.Confirm(peer.sockets.at(0));
    // Stops as soon as the first sign-up arrives, which makes it the newest received message and
    // leaves about 0.5 s to answer before the second is due.
    ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("SIGNUP").empty(); }, 3.0));
    // Answer the first: the second, due 0.5 s later, never goes out.
    peer.received.back().ack({R"({"data":{"tableState":"WAITING_FOR_PLAYERS"},"userId":"u-local","tableId":""})"});
    // Runs well past the moment the second was due, so a count of one means it was cancelled and
    // not merely late.
    scene.runtime.Run(2.0);
    EXPECT_EQ(peer.Named("SIGNUP").size(), 1u);
    // The answer counts as an acknowledgement although its tableId is empty.
    EXPECT_TRUE(scene.socket->isAcknowledgementRecd);
    EXPECT_FALSE(scene.socket->isSignUpRepeatRunning);

    // Unanswered, both go out.
    LudoConnectionScene second(HostConfig(0));
    LudoConnectionScene::Peer peer2(second.io, second.runtime);
    second.launcher->sdkConfig = HostConfig(peer2.port);
    peer2.answerBeats = true;
    ASSERT_TRUE(second.RunUntil([&] { return second.socket->socketState == State::Connect; }));
    second.runtime.Run(0.5);
    peer2.Confirm(peer2.sockets.at(0));
    // Ends about 3.5 s after the first confirmation, beyond both due times of 2.0 s and 2.5 s.
    second.runtime.Run(3.0);
    EXPECT_EQ(peer2.Named("SIGNUP").size(), 2u);
}

// The table id given in the sign-up answer decides which event must follow the rebuilt connection:
// an empty one leads to a new sign-up, a filled one to a rejoin.
struct ReconnectCase {
    const char* name;
    std::string tableId;
    const char* expected;
};

TEST(SocketConnection, AfterADisconnectTheConfirmationIsAnsweredAtOnce) {
    for (const ReconnectCase& c :
         {ReconnectCase{"no table", "", "SIGNUP"}, ReconnectCase{"a table", "table-9", "RECONNECTION"}}) {
        LudoConnectionScene scene(HostConfig(0));
        LudoConnectionScene::Peer peer(scene.io, scene.runtime);
        scene.launcher->sdkConfig = HostConfig(peer.port);
        ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("SIGNUP").empty(); })) << c.name;
        // The raw strings are spliced around the id, which goes in twice: for "table-9" both
        // data.roomName and tableId become "table-9".
        peer.received.back().ack({R"({"data":{"tableState":"WAITING_FOR_PLAYERS","roomName":")" + c.tableId +
                                  R"("},"userId":"u-local","tableId":")" + c.tableId + R"("})"});
        ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->isAcknowledgementRecd; })) << c.name;
        EXPECT_EQ(scene.ack->tableId, c.tableId);
        // Drops the first SIGNUP. Left in, it would satisfy the "no table" wait below at once and
        // break the check that "a table" sends no SIGNUP.
        peer.received.clear();
        peer.server.Disconnect(peer.sockets.at(0));
        ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Disconnect; })) << c.name;
        EXPECT_TRUE(scene.socket->isDisconnected);
        // The supervisor rebuilds the connection; the new confirmation is answered at once.
        ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Connect; }, 10.0)) << c.name;
        const double confirmed = TimeNow(scene);
        ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named(c.expected).empty(); }, 1.0)) << c.name;
        // The bound of 0.1 s tells this answer apart from the 2 s delay after a first
        // confirmation.
        EXPECT_LT(peer.Named(c.expected)[0].at - confirmed, kDeliverySlack) << c.name;
        // The other event must stay away. The std::string is needed because comparing two char
        // pointers would compare addresses, not text.
        EXPECT_TRUE(peer.Named(c.expected == std::string("SIGNUP") ? "RECONNECTION" : "SIGNUP").empty()) << c.name;
    }
}

TEST(SocketConnection, APauseDuringAMatchDropsTheConnectionAndTheReturnRejoins) {
    LudoConnectionScene scene(HostConfig(0));
    LudoConnectionScene::Peer peer(scene.io, scene.runtime);
    scene.launcher->sdkConfig = HostConfig(peer.port);
    ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("SIGNUP").empty(); }));
    peer.received.back().ack(
        {R"({"data":{"tableState":"WAITING_FOR_PLAYERS","roomName":"table-9"},"userId":"u-local","tableId":"table-9"})"});
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->isAcknowledgementRecd; }));

    // Idle (no seat yet): a pause changes nothing.
    scene.runtime.SetAppPaused(true);
    scene.runtime.Run(0.2);
    EXPECT_TRUE(scene.socket->IsSocketOpen());
    scene.runtime.SetAppPaused(false);

    // The peer never starts a match, so the state is set by hand. It is the one difference from
    // the idle pause above, which left the socket open.
    scene.game->gameState = GameState::run;
    scene.runtime.SetAppPaused(true);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Disconnect; }, 2.0));
    EXPECT_TRUE(scene.socket->isFgbgtrue);
    EXPECT_TRUE(scene.socket->isDisconnected);
    EXPECT_TRUE(scene.socket->reconnectionPanel->ActiveSelf());
    // Emptied while the app is still paused, so whatever is found afterwards was sent on the
    // return.
    peer.received.clear();
    scene.runtime.SetAppPaused(false);
    ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("RECONNECTION").empty(); }, 3.0));
    EXPECT_TRUE(peer.Named("SIGNUP").empty());
    EXPECT_FALSE(scene.socket->isFgbgtrue);  // cleared by the transport's connect
    // The room name from the sign-up answer must come back in the request, under data.
    const auto request = nlohmann::json::parse(peer.Named("RECONNECTION")[0].text);
    EXPECT_EQ(request["data"]["roomName"], "table-9");
}

TEST(SocketConnection, TheCheckLoopWaitsFourSecondsThenChecksEverySecond) {
    // Nothing listens on port 1: every attempt is refused.
    LudoConnectionScene scene(HostConfig(1));
    std::vector<double> created;
    std::vector<double> rebuilt;
    // Attempts and rebuilds are timed by their log lines, so rewording either message breaks this
    // test. The first list takes every attempt, the second just the rebuilds.
    LogWatch listener([&](const engine::LogMessage& message) {
        if (message.text.find("Connecting to") != std::string::npos)
            created.push_back(scene.runtime.GetTime().Now());
        if (message.text.find("Open Socket Manually") != std::string::npos)
            rebuilt.push_back(scene.runtime.GetTime().Now());
    });
    // The refusal comes back over loopback in real time; wait for it, so
    // that it cannot overwrite the states set below.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.socket->socketState == State::Error; }, 3.0));
    ASSERT_EQ(created.size(), 1u);
    // All later times count from the first attempt. Run() takes a duration, so each call below
    // subtracts the current time to stop at a fixed point, half a second after a check, clear of
    // its edge.
    const double t0 = created[0];
    // While the connection counts as confirmed the checks (t0 + 4, t0 + 5) do nothing.
    scene.socket->socketState = State::Connect;
    scene.runtime.Run(t0 + 5.5 - TimeNow(scene));
    EXPECT_TRUE(rebuilt.empty());
    // Lost: the next check, a second after the last, rebuilds it...
    scene.socket->socketState = State::Disconnect;
    scene.runtime.Run(t0 + 6.5 - TimeNow(scene));
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_NEAR(rebuilt[0], t0 + 6.0, 0.02);
    // ...and the rebuild restarts the loop with its 4-s first delay.
    scene.runtime.Run(t0 + 10.5 - TimeNow(scene));
    // The first rebuild came at t0 + 6, so the next is due at t0 + 10. No state is set by hand
    // this time: the refused attempt itself leaves the connection unconfirmed.
    ASSERT_EQ(rebuilt.size(), 2u);
    EXPECT_NEAR(rebuilt[1] - rebuilt[0], 4.0, 0.02);
    // The first attempt and two rebuilds make three, so each rebuild opens exactly one connection.
    EXPECT_EQ(created.size(), 3u);
}

}  // namespace
}  // namespace LudoClassic::testing
