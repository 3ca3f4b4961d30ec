// The fruit scene against the reference server over loopback, on the real
// clock: solo and two-player matches played out to their result screens and
// left through the result's control; a cut connection and a pause mid-match,
// each rejoined and played to the normal end; and a soak of many cuts and
// pauses in one match that must not lose a point or a life.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "Events/KalvexWire.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/SoundMaster.h"
#include "KalvexSceneFixture.h"
#include "KalvexTestClient.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kalvex_server/KalvexServer.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"

namespace Kalvex::testing {
namespace {

constexpr const char* kSecret = "fruit-interface-test-secret";
// Cuts and pauses of the soak in one match; MGP_KALVEX_SOAK_CYCLES asks for more (scripts/kalvex-rejoin-soak).
constexpr int kSoakCycles = 50;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Token(const std::string& userId) { return servers::MintToken(kSecret, userId, UnixNow() + 36000); }

std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

// What the player sees of their own match: score and lives (the marks still unused).
struct Standing {
    std::string score;
    int lives = 0;
    bool operator==(const Standing&) const = default;
};

class AgainstServer : public ::testing::Test {
protected:
    AgainstServer() : scene(engine::ClockMode::Real) {}
    ~AgainstServer() override {
        if (runner)
            runner->Stop();
    }

    // The server's game time runs `timeScale` times faster than real time.
    void StartServer(double timeScale) {
        runner = std::make_unique<servers::ServerRunner>("kalvex", [timeScale](boost::asio::io_context& io) {
            return std::make_unique<servers::kalvex::KalvexServer>(
                io, servers::kalvex::KalvexServerConfig{kSecret, timeScale, 41});
        });
        port = runner->Start("127.0.0.1", 0).value();
    }

    // The scene plays itself, as with --autoplay, unless the test plays it.
    void Play(int players, bool autoplay = true, const std::string& user = "alice") {
        scene.autoplay = autoplay;
        scene.Configure(port, players, user, Token(user));
        scene.Build();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Master().isPlay; }, 30.0)) << "the match starts";
    }

    Standing Now() const {
        const UIManager& ui = scene.Ui();
        Standing standing{TextOf(ui.currentScoreText), 0};
        for (const engine::ui::Image* mark : ui.wrongImages)
            standing.lives += mark->GetPicture() == ui.writeSprite ? 1 : 0;
        return standing;
    }

    bool ResultControlsShown() const {
        const UIManager& ui = scene.Ui();
        return ui.IsPanelActive(GamePanels::ResultScreen) && ui.backToLobby->Object().ActiveInHierarchy() &&
               ui.playBattle->Interactable();
    }

    // The autoplayer reads the result screen, then leaves through its control.
    void LeaveThroughTheResult() {
        bool resultShown = false;
        ASSERT_TRUE(scene.RunUntil(
            [&] {
                resultShown = resultShown || ResultControlsShown();
                return scene.runtime.QuitRequested();
            },
            150.0))
            << "the match ends and the player leaves";
        EXPECT_TRUE(resultShown) << "through the result screen";
        EXPECT_TRUE(scene.Logged("KalvexAutoPlayer || Taps the leave control"));
        EXPECT_FALSE(scene.Socket().Object().ActiveSelf()) << "no connection left";
        EXPECT_FALSE(SoundMaster::IsMusicPlaying()) << "no music left";
    }

    // Waits for the rejoin to restore the match and its count-down to release what was frozen.
    bool RejoinedAndResumed(int rejoinsBefore) {
        return scene.RunUntil(
            [&] { return rejoins() > rejoinsBefore && !scene.Ui().cowndownObj->ActiveSelf() && scene.Ui().isRejoin; },
            20.0);
    }

    // Cuts what flies, as a hand on the screen would report it, and waits for the server's score.
    void CutWhatFlies() {
        std::vector<std::int32_t> kinds;
        for (engine::SceneObject* fruit : scene.Thrower().spawnedFruitsList) {
            auto* controller = fruit->GetComponent<FruitController>();
            if (controller != nullptr && !cut_.contains(fruit)) {
                cut_.insert(fruit);
                kinds.push_back(controller->myIndex);
            }
        }
        if (kinds.empty())
            return;
        const std::string score = TextOf(scene.Ui().currentScoreText);
        AllAction::DataSendToServer.Invoke(kinds.size() == 1 ? SocketEventSender::instance->SendCutFruitData(kinds[0])
                                                             : SocketEventSender::instance->ComboFruitSend(kinds));
        scene.RunUntil([&] { return TextOf(scene.Ui().currentScoreText) != score; }, 2.0);
    }

    int rejoins() const {
        int count = 0;
        for (const std::string& line : scene.log)
            count += line.find("RejoinDataSet: table") != std::string::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<servers::ServerRunner> runner;
    std::uint16_t port = 0;
    KalvexSceneFixture scene;
    std::set<const engine::SceneObject*> cut_;
};

TEST_F(AgainstServer, ASoloMatchEndsOnItsResultAndTheResultsControlLeaves) {
    StartServer(1);
    Play(1);
    ASSERT_TRUE(scene.RunUntil([&] { return ResultControlsShown(); }, 150.0));
    const UIManager& ui = scene.Ui();
    EXPECT_TRUE(ui.soloResultScreen->ActiveInHierarchy());
    EXPECT_FALSE(ui.resultScreen->ActiveInHierarchy());
    EXPECT_EQ(TextOf(ui.playerDetails[0].playerScoreText[2]), TextOf(ui.gameoverScoreText));
    EXPECT_NE(TextOf(ui.gameoverScoreText), "0") << "the autoplayer cut fruits";
    EXPECT_TRUE(ui.isWin);
    LeaveThroughTheResult();
}

TEST_F(AgainstServer, ATwoPlayerMatchEndsOnBothPlayersResults) {
    StartServer(1);
    servers::kalvex::KalvexTestClient bob(port, Token("bob"));
    ASSERT_TRUE(bob.WaitConnected()) << bob.Error();
    scene.autoplay = true;
    scene.Configure(port, 2, "alice", Token("alice"));
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Ui().IsPanelActive(GamePanels::MatchcMaking); }, 30.0));
    SignupRequest request;
    request.EVENT = std::string(EventsName::SIGNUP);
    request.data.userId = "bob";
    request.data.userName = "Bobby Tables";
    request.data.lobbyId = scene.config.data.lobbyData._id;
    request.data.gameId = scene.config.data.gameData.gameId;
    request.data.noOfPlayer = 2;
    request.data.maximumSeat = 2;
    bob.Send(request);
    ASSERT_TRUE(scene.RunUntil([&] { return ResultControlsShown(); }, 150.0));
    const UIManager& ui = scene.Ui();
    const GameResultState banner = ui.ShownResultState();
    EXPECT_TRUE(banner == GameResultState::Won || banner == GameResultState::Lost || banner == GameResultState::Tie);
    EXPECT_EQ(TextOf(ui.playerDetails[1].playerNameText[2]), "Bobby ...");
    EXPECT_FALSE(TextOf(ui.playerDetails[0].playerWinningText).empty());
    LeaveThroughTheResult();
}

TEST_F(AgainstServer, ACutConnectionMidMatchIsRejoinedAndTheMatchEndsNormally) {
    StartServer(2);
    Play(1);
    scene.Run(1.5);
    const Standing before = Now();
    scene.Socket().ForcefullySocketDisconnect("test cut");
    ASSERT_TRUE(scene.RunUntil([&] { return rejoins() > 0; }, 20.0));
    // A cut reported just before the cut may have scored on the server since.
    EXPECT_GE(std::stoi(Now().score), std::stoi(before.score)) << "no point lost";
    EXPECT_EQ(Now().lives, before.lives) << "no life lost while away";
    EXPECT_FALSE(BladeSpawn::instance->isBlade) << "not before the count-down ends";
    ASSERT_TRUE(RejoinedAndResumed(0));
    EXPECT_TRUE(BladeSpawn::instance->isBlade);
    LeaveThroughTheResult();
}

TEST_F(AgainstServer, APauseMidMatchFreezesRejoinsReleasesAndTheMatchEndsNormally) {
    // Both at twice the pace, as `play --time-scale 2` runs them: the two
    // resume count-downs count the same game seconds.
    constexpr double kPace = 2;
    StartServer(kPace);
    scene.runtime.GetTime().SetTimeScale(kPace);
    Play(1);
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.Thrower().spawnedFruitsList.empty(); }, 20.0));
    const Standing before = Now();
    scene.runtime.SetAppPaused(true);
    EXPECT_FALSE(scene.Ui().oldFruitList.empty()) << "what flies is frozen";
    scene.Run(0.5);
    scene.runtime.SetAppPaused(false);
    ASSERT_TRUE(scene.RunUntil([&] { return rejoins() > 0; }, 20.0));
    EXPECT_GE(std::stoi(Now().score), std::stoi(before.score)) << "no point lost in the pause";
    EXPECT_EQ(Now().lives, before.lives) << "no life lost in the pause";
    EXPECT_FALSE(scene.Ui().oldFruitList.empty()) << "still frozen during the count-down";
    ASSERT_TRUE(RejoinedAndResumed(0));
    EXPECT_TRUE(scene.Ui().oldFruitList.empty()) << "released after the count-down";
    LeaveThroughTheResult();
}

TEST_F(AgainstServer, ManyCutsAndPausesInOneMatchLoseNoPointAndNoLife) {
    int cycles = kSoakCycles;
    if (const char* asked = std::getenv("MGP_KALVEX_SOAK_CYCLES"))
        cycles = std::max(1, std::atoi(asked));
    // Game time slow enough that one match runs through every cycle; a long
    // soak waits for a throw to cut less often.
    StartServer(cycles > kSoakCycles ? 0.08 : 1.0);
    const int cutEvery = std::max(5, cycles / 10);
    // The test cuts, waiting for each answer, so that no answer is in flight at a cut.
    Play(1, false);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < cycles; ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i));
        if (i % cutEvery == 0) {
            // Points to lose: the next throw is cut first.
            ASSERT_TRUE(scene.RunUntil([&] { return !scene.Thrower().spawnedFruitsList.empty(); }, 60.0));
            CutWhatFlies();
        }
        const Standing before = Now();
        const int rejoinsBefore = rejoins();
        if (i % 2 == 0) {
            scene.Socket().ForcefullySocketDisconnect("soak cut");
        } else {
            scene.runtime.SetAppPaused(true);
            scene.Run(0.05);
            scene.runtime.SetAppPaused(false);
        }
        // The match is restored as the server keeps it: the same score and lives.
        ASSERT_TRUE(scene.RunUntil([&] { return rejoins() > rejoinsBefore; }, 20.0));
        ASSERT_EQ(Now(), before) << "score " << before.score << ", lives " << before.lives;
        ASSERT_TRUE(scene.Master().isPlay);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_NE(Now().score, "0") << "the soak had points to lose";
    std::printf("rejoin soak: %d cycles in %.1f s (%.2f s a cycle), score %s, lives %d\n", cycles, seconds,
                seconds / cycles, Now().score.c_str(), Now().lives);
    ASSERT_TRUE(RejoinedAndResumed(rejoins() - 1));
    EXPECT_TRUE(BladeSpawn::instance->isBlade);
}

}  // namespace
}  // namespace Kalvex::testing
