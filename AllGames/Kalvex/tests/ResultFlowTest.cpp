// The end of a match through the real road (scripted peer, socket, receiver,
// interface) on the virtual clock: every result flow with its first screen,
// banner, frames and timing, and the best score it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Events/EventsName.h"
#include "InterfaceFixture.h"
#include "Utility/StaticData.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex::testing {
namespace {

// How far either side of a deadline the checks look.
constexpr double kSlack = 0.05;

// Writes one player of a result message. std::to_string prints six decimals, so 18.5 travels as
// 18.500000 and the screen has to shorten it again. An id other than "alice" gets the long name
// "Bartholomew", which lets the tests see names being cut.
std::string Entry(const std::string& id, int score, bool winner, double amount) {
    return R"({"message":"","userId":")" + id + R"(","final_score":)" + std::to_string(score) + R"(,"isWinner":)" +
           (winner ? "true" : "false") + R"(,"user_Name":")" + (id == "alice" ? "alice" : "Bartholomew") +
           R"(","user_profile_pic":"","amount":)" + std::to_string(amount) + "}";
}

// The game-over always concerns alice, the scene's own player. It carries her final score but no
// word on who won.
std::string GameOver(int score) {
    return Message(EventsName::GAMEOVER, R"({"message":"Game over","userId":"alice","final_score":)" +
                                             std::to_string(score) + R"(,"user_Name":"alice","user_profile_pic":""})");
}

// Only the winner's entry has the flag and the amount: Winner("bob", 7, 30) gives alice 7 points
// and 0, bob 30 points and 18.5. With solo set, the second player is left out and the other score
// is unused.
std::string Winner(const std::string& winner, int own, int other, bool solo = false) {
    std::string players = Entry("alice", own, winner == "alice", winner == "alice" ? 18.5 : 0);
    if (!solo)
        players += "," + Entry("bob", other, winner == "bob", winner == "bob" ? 18.5 : 0);
    return Message(EventsName::WINNER, R"({"userId":")" + winner + R"(","playerDetails":[)" + players + "]}");
}

// Unlike Winner, this carries a message text that can change the outcome shown. Alice's amount is
// 18.5 in every case, and bob is never marked as the winner.
std::string SingleWinner(const std::string& winner, const std::string& message, int own, int other) {
    return Message(EventsName::SINGLE_WINNER,
                   R"({"message":")" + message + R"(","userId":")" + winner + R"(","playerDetails":[)" +
                       Entry("alice", own, winner == "alice", 18.5) + "," + Entry("bob", other, false, 0) + "]}");
}

// Nobody is marked as winner, and both players have the same score and an amount of 10.
std::string Tie(int score) {
    auto line = [score](const std::string& id) {
        return R"({"userId":")" + id + R"(","final_score":)" + std::to_string(score) +
               R"(,"isWinner":false,"user_Name":")" + (id == "alice" ? "alice" : "Bartholomew") +
               R"(","user_profile_pic":"","amount":10})";
    };
    return Message(EventsName::TIE_GAME, R"({"message":"Tie","currentUser":"alice","playerDetails":[)" + line("alice") +
                                             "," + line("bob") + "]}");
}

// The three pictures a player's frame can have on the result screen. FramePicture turns them into
// the sprites of the interface.
enum class Frame { Plain, Win, Tie };

// One result flow: what the server sends and when, then what the player sees.
struct ResultCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    // One player leads to the solo result, which has its own texts and no banner or frames to
    // check.
    int players = 2;
    // Messages, each with the seconds after the previous one at which it is sent.
    std::vector<std::pair<double, std::string>> messages;
    // After the last message: the first screen, if the flow shows one.
    bool beatenScoreScreen = false;
    // Seconds after the last message until the result screen, and until its controls wake.
    double resultAt = 0;
    // Equal to resultAt when the controls wake together with the result, as in the solo cases. The
    // waiting checks are then skipped.
    double controlsAt = 0;
    // Also tells the final result apart from a waiting screen that may already be showing.
    GameResultState banner = GameResultState::None;
    Frame ownFrame = Frame::Plain;
    Frame otherFrame = Frame::Plain;
    std::string ownScore;
    // Compared for two players only, so the solo cases leave it empty.
    std::string ownWinning;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one InterfaceFixture already has.
class ResultFlow : public InterfaceFixture, public ::testing::WithParamInterface<ResultCase> {
protected:
    // Returns the bare pointer, since the test asks whether a frame shows this very picture and
    // not one that looks the same. Plain leaves the switch and takes the return below it.
    const engine::render::Picture* FramePicture(Frame frame) const {
        const UIManager& ui = scene.Ui();
        switch (frame) {
            case Frame::Win:
                return ui.winFrameSprite.get();
            case Frame::Tie:
                return ui.tieFrameSprite.get();
            case Frame::Plain:
                break;
        }
        return ui.frameSprite.get();
    }
};

// Runs one flow and looks just before and just after each deadline, so a screen that is too early
// fails as surely as one that is too late. All times count from the last message.
TEST_P(ResultFlow, ShowsItsScreensBannerFramesAndControlsOnTime) {
    const ResultCase& c = GetParam();
    Seat(c.players);
    UIManager& ui = scene.Ui();
    // The wait comes before the send, so no time has passed since the last message when the loop
    // ends. That is why the count below starts at 0.
    for (const auto& [after, text] : c.messages) {
        scene.Run(after);
        peer.Send(text);
    }
    double now = 0;
    // Turns a time since the last message into a step from the present moment. The calls must come
    // with rising times, since the clock cannot run backwards.
    auto runTo = [&](double t) {
        scene.Run(t - now);
        now = t;
    };
    // Only the flow in which the own win arrives before the own game-over has this screen. It
    // replaces the gameplay panel after the first wait, and "Bartholomew" is cut to six letters
    // and three dots.
    if (c.beatenScoreScreen) {
        runTo(UIManager::kResultFirstWaitSeconds + kSlack);
        EXPECT_TRUE(ui.IsPanelActive(GamePanels::GameOver)) << "the beaten-score screen first";
        EXPECT_FALSE(ui.IsPanelActive(GamePanels::Gameplay));
        EXPECT_EQ(TextOf(ui.reasonTxt), "YOU BEAT Bartho...'S SCORE!");
    }
    runTo(c.resultAt - kSlack);
    // This control stays locked up to the result in every flow, solo included.
    EXPECT_FALSE(ui.playBattle->Interactable()) << "no control before " << c.resultAt << " s";
    if (c.players == 2) {
        // After an own game-over the result screen can already be up with the banner for a waiting
        // player. The panel alone is therefore no sign of an early result; only panel and final
        // banner together are.
        EXPECT_FALSE(ui.IsPanelActive(GamePanels::ResultScreen) && ui.ShownResultState() == c.banner)
            << "no result before " << c.resultAt << " s";
    }
    runTo(c.resultAt + kSlack);
    EXPECT_TRUE(ui.IsPanelActive(GamePanels::ResultScreen));
    EXPECT_EQ(ui.ShownResultState(), c.players == 1 ? GameResultState::None : c.banner);
    if (c.players == 2) {
        // Both frames are checked, since a win or a loss marks one side only while a tie marks
        // both.
        EXPECT_EQ(ui.playerOneFrame->GetPicture().get(), FramePicture(c.ownFrame));
        EXPECT_EQ(ui.playerTwoFrame->GetPicture().get(), FramePicture(c.otherFrame));
        // The text lists hold one entry per screen: the two-player result uses score 1 and name 2,
        // the solo result score 2 and name 3.
        EXPECT_EQ(TextOf(ui.playerDetails[0].playerScoreText[1]), c.ownScore);
        // The result gives the player's own name in full, as its five letters need no cut.
        EXPECT_EQ(TextOf(ui.playerDetails[0].playerNameText[2]), "alice");
        EXPECT_EQ(TextOf(ui.playerDetails[1].playerNameText[2]), "Bartho...");
        EXPECT_EQ(TextOf(ui.playerDetails[0].playerWinningText), c.ownWinning);
    } else {
        EXPECT_TRUE(ui.soloResultScreen->ActiveInHierarchy());
        EXPECT_EQ(TextOf(ui.playerDetails[0].playerScoreText[2]), c.ownScore);
        EXPECT_EQ(TextOf(ui.playerDetails[0].playerNameText[3]), "alice");
    }

    // In the two-player flows the controls wake one reveal time after the result. In the solo
    // flows both times are equal, so the checks after this block apply at once.
    if (c.controlsAt > c.resultAt) {
        runTo(c.controlsAt - kSlack);
        EXPECT_FALSE(ui.playBattle->Interactable()) << "the new-match control still waits";
        // Way back and new match are held together: one is hidden and the other locked until the
        // same moment.
        EXPECT_FALSE(ui.backToLobby->Object().ActiveSelf());
        EXPECT_GT(ui.newBattleAnim->GetFill(), 0.9f) << "its fill is nearly full";
        runTo(c.controlsAt + kSlack);
    }
    EXPECT_TRUE(ui.playBattle->Interactable());
    EXPECT_TRUE(ui.backToLobby->Object().ActiveSelf());
    // The fill belongs to the wait before a new match, which the solo flows do not have.
    if (c.players == 2) {
        EXPECT_FLOAT_EQ(ui.newBattleAnim->GetFill(), 1.0f) << "the fill is full as the control wakes";
    }
    EXPECT_FALSE(scene.Socket().Object().ActiveSelf()) << "the connection ends with the result";
    // Holds after a loss and a tie as well, so despite its name the flag does not say that this
    // player won.
    EXPECT_TRUE(ui.isWin);
}

// Time from a winner message to the result: the first wait, then the reveal. Taking both from
// UIManager keeps the cases right when its timing changes.
const double kWin = UIManager::kResultFirstWaitSeconds + UIManager::kResultRevealSeconds;
// The single-winner flow has the same first wait but then its own score time in place of the
// reveal.
const double kSingle = UIManager::kResultFirstWaitSeconds + UIManager::kSingleWinnerScoreSeconds;

// In OwnGameOverThenLoss the game-over with 7 points goes out at once and bob's win 5 s later. The
// result is due kWin after that second message, with a plain own frame, a win frame for bob, "7"
// and an amount of 0. A tie skips the first wait and shows after one reveal time.
// SingleWinnerGameTie names alice as winner, yet its "Game Tie" message and equal scores must give
// the tie banner and two tie frames, while her amount stays 18.5.
INSTANTIATE_TEST_SUITE_P(EveryResult, ResultFlow,
                         ::testing::Values(ResultCase{"SoloWinner",
                                                      1,
                                                      {{0.0, Winner("alice", 14, 0, true)}},
                                                      false,
                                                      UIManager::kResultFirstWaitSeconds,
                                                      UIManager::kResultFirstWaitSeconds,
                                                      GameResultState::None,
                                                      Frame::Plain,
                                                      Frame::Plain,
                                                      "14",
                                                      ""},
                                           ResultCase{"SoloGameOverThenWinner",
                                                      1,
                                                      {{0.0, GameOver(9)}, {0.0, Winner("alice", 9, 0, true)}},
                                                      false,
                                                      kWin,
                                                      kWin,
                                                      GameResultState::None,
                                                      Frame::Plain,
                                                      Frame::Plain,
                                                      "9",
                                                      ""},
                                           ResultCase{"OwnWinBeforeOwnGameOver",
                                                      2,
                                                      {{0.0, Winner("alice", 21, 12)}},
                                                      true,
                                                      kWin,
                                                      kWin + UIManager::kResultRevealSeconds,
                                                      GameResultState::Won,
                                                      Frame::Win,
                                                      Frame::Plain,
                                                      "21",
                                                      "\u20A3 18.5"},
                                           ResultCase{"OwnGameOverThenOwnWin",
                                                      2,
                                                      {{0.0, GameOver(21)}, {5.0, Winner("alice", 21, 12)}},
                                                      false,
                                                      kWin,
                                                      kWin + UIManager::kResultRevealSeconds,
                                                      GameResultState::Won,
                                                      Frame::Win,
                                                      Frame::Plain,
                                                      "21",
                                                      "\u20A3 18.5"},
                                           ResultCase{"OwnGameOverThenLoss",
                                                      2,
                                                      {{0.0, GameOver(7)}, {5.0, Winner("bob", 7, 30)}},
                                                      false,
                                                      kWin,
                                                      kWin + UIManager::kResultRevealSeconds,
                                                      GameResultState::Lost,
                                                      Frame::Plain,
                                                      Frame::Win,
                                                      "7",
                                                      "\u20A3 0"},
                                           ResultCase{"LossWhileStillPlaying",
                                                      2,
                                                      {{0.0, Winner("bob", 3, 30)}},
                                                      false,
                                                      kWin,
                                                      kWin + UIManager::kResultRevealSeconds,
                                                      GameResultState::Lost,
                                                      Frame::Plain,
                                                      Frame::Win,
                                                      "3",
                                                      "\u20A3 0"},
                                           ResultCase{"Tie",
                                                      2,
                                                      {{0.0, Tie(11)}},
                                                      false,
                                                      UIManager::kResultRevealSeconds,
                                                      2 * UIManager::kResultRevealSeconds,
                                                      GameResultState::Tie,
                                                      Frame::Tie,
                                                      Frame::Tie,
                                                      "11",
                                                      "\u20A3 10"},
                                           ResultCase{"SingleWinnerOwn",
                                                      2,
                                                      {{0.0, SingleWinner("alice", "Opponent left", 5, 2)}},
                                                      false,
                                                      kSingle,
                                                      kSingle + UIManager::kResultRevealSeconds,
                                                      GameResultState::Won,
                                                      Frame::Win,
                                                      Frame::Plain,
                                                      "5",
                                                      "\u20A3 18.5"},
                                           ResultCase{"SingleWinnerGameTie",
                                                      2,
                                                      {{0.0, SingleWinner("alice", "Game Tie", 5, 5)}},
                                                      false,
                                                      kSingle,
                                                      kSingle + UIManager::kResultRevealSeconds,
                                                      GameResultState::Tie,
                                                      Frame::Tie,
                                                      Frame::Tie,
                                                      "5",
                                                      "\u20A3 18.5"}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// The same base without a parameter, for the state between the own game-over and the final result.
class OwnGameOver : public InterfaceFixture {};

// No winner message is sent, so the scene has to reach the waiting result by its own timer.
TEST_F(OwnGameOver, ShowsTheWaitingResultFourSecondsLater) {
    Seat(2);
    UIManager& ui = scene.Ui();
    peer.Send(GameOver(17));
    scene.Run(UIManager::kGameOverWaitSeconds - kSlack);
    // Both flags and the score are already set during the wait; just the screen is still to come.
    EXPECT_TRUE(ui.isWin);
    EXPECT_TRUE(ui.isGameOver);
    EXPECT_EQ(TextOf(ui.gameoverScoreText), "17");
    EXPECT_FALSE(ui.IsPanelActive(GamePanels::ResultScreen));
    // The clock stood one slack before the deadline, so two slacks bring it one slack past it.
    scene.Run(2 * kSlack);
    EXPECT_TRUE(ui.IsPanelActive(GamePanels::ResultScreen));
    EXPECT_EQ(ui.ShownResultState(), GameResultState::WaitingOpponent);
    EXPECT_EQ(TextOf(ui.playerDetails[0].playerScoreText[1]), "17");
    // A new match cannot be started from the waiting result, because the present one is not
    // decided yet.
    EXPECT_FALSE(ui.playBattle->Interactable());
    EXPECT_TRUE(scene.Socket().Object().ActiveSelf()) << "the match goes on for the other player";
}

// --- the best score ---

struct BestCase {
    // Part of both the test name and the settings file name, so it must be unique and fit for
    // either.
    std::string name;
    int stored;  // -1: none stored
    int finalScore;
    // The best score expected afterwards, on the screen and in the file: the higher of the stored
    // and the final score, with none stored counting as 0.
    int kept;
    // Whether the new-best badges should show. This needs a score above the old best; an equal one
    // is not enough.
    bool newBest;
};

// Takes no scene from a fixture, because the settings file has to be written before the scene
// exists and read again after it has gone.
class BestScore : public ::testing::TestWithParam<BestCase> {};

// Three stages use one file in turn: an earlier run stores a best score, a scene plays a match to
// its game-over, and a fresh reader checks what was kept.
TEST_P(BestScore, IsKeptAcrossRunsAndNeverLowered) {
    const BestCase& c = GetParam();
    // One file per case, so cases running at the same time do not overwrite each other's score.
    const auto file = std::filesystem::temp_directory_path() / ("kalvex-best-" + c.name + ".txt");
    // A leftover from a run that ended early would give the first-run cases a stored score.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    // With -1 nothing is written, and the scene starts without a settings file. Otherwise the
    // block ends the writer's life before the scene uses the same file.
    if (c.stored >= 0) {
        engine::StoredSettings before(file);
        before.SetInt(StaticData::HighScoreTitle, c.stored);
    }
    {
        KalvexSceneFixture scene;
        // Declared after the scene whose io it uses, so it is destroyed first.
        ScriptedPeer peer(scene.io);
        // Set before Build, so the scene reads this file from the start and the loading screen can
        // already show the stored best.
        scene.runtime.SetSettingsFile(file);
        scene.Configure(peer.Port(), 1);
        scene.Build();
        scene.Run(0.1);
        // With nothing stored, -1 becomes 0 and the label reads "BEST : 0". The at call throws if
        // the interface has no such label.
        EXPECT_EQ(TextOf(scene.Ui().bestScoreText.at(0)), "BEST : " + std::to_string(std::max(0, c.stored)))
            << "the loading screen shows the best so far";
        // The peer answers only once the game has signed up, which also proves that the connection
        // stands.
        ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) >= 1; }, 10.0));
        peer.Send(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
        // Gives the scene time to take in the sign-up reply before the game-over follows.
        scene.Run(0.05);
        peer.Send(GameOver(c.finalScore));
        // Runs just past the waiting time, so the labels and badges are read with the result on
        // screen.
        scene.Run(UIManager::kGameOverWaitSeconds + 0.1);
        // Every label must have changed, not only the one checked on the loading screen.
        for (const engine::ui::Text* text : scene.Ui().bestScoreText)
            EXPECT_EQ(TextOf(text), "BEST : " + std::to_string(c.kept));
        // Checked in both directions: a badge must also stay hidden when the score is no new best.
        for (const engine::SceneObject* badge : scene.Ui().newBestObjects)
            EXPECT_EQ(badge->ActiveSelf(), c.newBest);
    }
    // The next run of the module reads what this one kept.
    engine::StoredSettings after(file);
    EXPECT_EQ(StaticData::HighScore(after), c.kept);
    // One below the kept score must be refused. After the zero case this tries -1 against 0.
    EXPECT_FALSE(StaticData::SetHighScore(after, c.kept - 1)) << "a lower score changes nothing";
    // Read again, because the refusal must leave the stored value alone and not merely return
    // false.
    EXPECT_EQ(StaticData::HighScore(after), c.kept);
    std::filesystem::remove(file);
}

// Covers both sides of the comparison: with 40 stored, 30 and 40 keep it without a badge, and 55
// replaces it with one. A score of 0 on a first run matches the assumed best of 0 and so earns no
// badge.
INSTANTIATE_TEST_SUITE_P(Runs, BestScore,
                         ::testing::Values(BestCase{"FirstRun", -1, 12, 12, true},
                                           BestCase{"LowerScoreKeepsTheBest", 40, 30, 40, false},
                                           BestCase{"EqualScoreIsNoNewBest", 40, 40, 40, false},
                                           BestCase{"HigherScoreRaisesIt", 40, 55, 55, true},
                                           BestCase{"ZeroOnAFirstRunIsNoNewBest", -1, 0, 0, false}),
                         [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Kalvex::testing
