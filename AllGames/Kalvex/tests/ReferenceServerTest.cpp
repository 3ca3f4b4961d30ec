// The scene against the reference fruit server over loopback, on the real
// clock: solo and two-player sign-up, seating and count-down, and a cut
// connection rebuilt into the running table.
#include <gtest/gtest.h>

#include <chrono>

#include "Events/KalvexWire.h"
#include "KalvexSceneFixture.h"
#include "KalvexTestClient.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kalvex_server/KalvexServer.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"

namespace Kalvex::testing {
namespace {

// The server's configuration and MintToken both take this value, so a token minted here matches
// the server it is shown to.
constexpr const char* kSecret = "fruit-scene-test-secret";
// The server's timers run ten times faster: the 3 s count-down takes 0.3 s.
constexpr double kTimeScale = 10;
// Limit given to every RunUntil below. A wait that misses it returns false and ends its test
// through ASSERT_TRUE.
constexpr double kBound = 20.0;

// Token expiry is a calendar time, so this reads the system clock and not a steady one.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The expiry lies one hour ahead, far beyond the waits of a test, so a token stays valid through a
// reconnect too.
std::string Token(const std::string& userId) { return servers::MintToken(kSecret, userId, UnixNow() + 3600); }

std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

// Each test gets its own server and scene. The members are built in the order runner, port, scene,
// and the constructor body then starts the server.
class AgainstReferenceServer : public ::testing::Test {
protected:
    AgainstReferenceServer() : scene(engine::ClockMode::Real) {
        runner = std::make_unique<servers::ServerRunner>("kalvex", [](boost::asio::io_context& io) {
            return std::make_unique<servers::kalvex::KalvexServer>(
                io, servers::kalvex::KalvexServerConfig{kSecret, kTimeScale, 23});
        });
        // Port 0 lets the system pick a free port. Start hands back the one in use, which the
        // tests pass to Configure.
        port = runner->Start("127.0.0.1", 0).value();
    }
    // The body runs before the members are destroyed, so the server has been stopped by the time
    // the scene goes away.
    ~AgainstReferenceServer() override { runner->Stop(); }

    // Looks for the token held in the scene's configuration, so Configure has to come first. It is
    // called at the end of a test, when the log covers the whole run.
    void ExpectNoTokenLogged() const {
        for (const std::string& line : scene.log)
            EXPECT_EQ(line.find(scene.config.data.accessToken), std::string::npos) << line;
    }

    std::unique_ptr<servers::ServerRunner> runner;
    std::uint16_t port = 0;
    KalvexSceneFixture scene;
};

TEST_F(AgainstReferenceServer, ASoloPlayerIsSeatedAndTheCountDownStarts) {
    scene.Configure(port, 1, "alice", Token("alice"));
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Master().isPlay; }, kBound));
    EXPECT_EQ(scene.Getter().signupResponse.data.id, "alice");
    EXPECT_FALSE(scene.Getter().signupResponse.data.reJoin);
    // Checked before the label, because two labels made from a blank id would match as well.
    EXPECT_FALSE(SocketEventGetter::tableIDStore.empty());
    EXPECT_EQ(TextOf(scene.Ui().tebleID), SocketEventGetter::TableLabel(SocketEventGetter::tableIDStore));
    EXPECT_EQ(scene.Master().gameState, GameMaster::GameState::run);
    EXPECT_EQ(scene.Master().gameplayMode, GameMaster::GameplayMode::solo);
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::Gameplay));
    EXPECT_FALSE(scene.Ui().opponentPlayer->ActiveInHierarchy());
    EXPECT_EQ(TextOf(scene.Ui().playerDetails[0].playerNameText[0]), "You");
    ExpectNoTokenLogged();
}

// The scene signs up first and stays on the matchmaking panel. The second client then joins from
// outside the scene, which lets the match start.
TEST_F(AgainstReferenceServer, TwoPlayersOfOneLobbyMeetAtOneTable) {
    scene.Configure(port, 2, "alice", Token("alice"));
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Ui().IsPanelActive(GamePanels::MatchcMaking); }, kBound))
        << "the first player waits for the second";
    EXPECT_TRUE(scene.Matchmaking().IsShuffling());

    servers::kalvex::KalvexTestClient bob(port, Token("bob"));
    ASSERT_TRUE(bob.WaitConnected()) << bob.Error();
    SignupRequest request;
    request.EVENT = std::string(EventsName::SIGNUP);
    request.data.userId = "bob";
    request.data.userName = "Bobby Tables";
    // Lobby, game and seat count repeat the scene's own values, so both sign-ups ask for the same
    // kind of table.
    request.data.lobbyId = scene.config.data.lobbyData._id;
    request.data.gameId = scene.config.data.gameData.gameId;
    request.data.noOfPlayer = 2;
    request.data.maximumSeat = 2;
    bob.Send(request);

    ASSERT_TRUE(scene.RunUntil([&] { return scene.Master().isPlay; }, kBound));
    // The opponent's name is cut to six characters plus three dots. In "Bobby Tables" the sixth
    // character is the space, hence "Bobby ...".
    EXPECT_EQ(TextOf(scene.Ui().playerDetails[1].playerNameText[0]), "Bobby ...");
    EXPECT_EQ(TextOf(scene.Ui().playerDetails[0].playerNameText[0]), "You");
    EXPECT_EQ(scene.Master().gameplayMode, GameMaster::GameplayMode::multiplayer);
    EXPECT_TRUE(scene.Ui().opponentPlayer->ActiveInHierarchy());
    EXPECT_FALSE(scene.Matchmaking().cancleButton->Interactable());
    // The table id is read from the second client's own message, so the comparison covers what the
    // server told each side.
    const auto join = bob.Expect<JointableResponseMain>(std::string(EventsName::JOIN_TABLE));
    EXPECT_EQ(join.data.tableId, SocketEventGetter::tableIDStore) << "one table for both";
    ExpectNoTokenLogged();
}

TEST_F(AgainstReferenceServer, ACutConnectionIsRebuiltAndTheServerRejoinsTheRunningTable) {
    scene.Configure(port, 1, "alice", Token("alice"));
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Master().isPlay; }, kBound));
    // A copy, because tableIDStore is static and the sign-up after the cut may write it again.
    const std::string table = SocketEventGetter::tableIDStore;

    scene.Socket().ForcefullySocketDisconnect("test cut");
    EXPECT_EQ(scene.Socket().socketState, SocketConnectionState::DISCONNECT);
    // Both signs are needed: the flag shows that the server answered with a rejoin, the log line
    // that the data belonged to the earlier table.
    ASSERT_TRUE(scene.RunUntil(
        [&] { return scene.Getter().signupResponse.data.reJoin && scene.Logged("RejoinDataSet: table " + table); },
        kBound));
    EXPECT_EQ(SocketEventGetter::tableIDStore, table);
    // The rejoin can be complete in either state, so the test accepts both.
    EXPECT_TRUE(scene.Socket().socketState == SocketConnectionState::RUNNING ||
                scene.Socket().socketState == SocketConnectionState::CONNECTED);
    ExpectNoTokenLogged();
}

}  // namespace
}  // namespace Kalvex::testing
