// The match interface through the real road on the virtual clock: combo
// pictures for every size, the miss marks, the rejoin that restores a match
// and releases what a pause froze, leaving, a new match, the sound channels
// and the loading splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Gameplay/BladeSpawn.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Splashscreen.h"
#include "InterfaceFixture.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex::testing {
namespace {

// Plays matches through server messages and control taps and reads the result from the interface:
// texts, sprites, panels and thrown bodies. Messages mostly go through Push, which also runs the
// frames they need to arrive, and many waits use the interface's own constants. The rejoin tests
// share one order of steps: throw, pause, sign up again, then send the rejoin, because the pause
// drops the connection that the message needs. The list of combo pictures leaves out children
// already marked destroyed, as these may still hang under the parent.
std::vector<engine::SceneObject*> Combos(const UIManager& ui) {
    std::vector<engine::SceneObject*> shown;
    for (std::size_t i = 0; i < ui.comboParent->ChildCount(); ++i) {
        if (!ui.comboParent->Child(i).IsDestroyed())
            shown.push_back(&ui.comboParent->Child(i));
    }
    return shown;
}

class ComboPicture : public InterfaceFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ComboPicture, EverySizeTheServerSendsHasItsPicture) {
    const int size = GetParam();
    Seat(2);
    UIManager& ui = scene.Ui();
    // The score travels as a number but the combo as a quoted string: size 3 sends a score of 6
    // and the combo "3".
    Push(Message(EventsName::REMOVE_FRUITS,
                 R"({"score":)" + std::to_string(size * 2) + R"(,"combo":")" + std::to_string(size) + R"("})"));
    EXPECT_EQ(TextOf(ui.currentScoreText), std::to_string(size * 2));
    const auto shown = Combos(ui);
    ASSERT_EQ(shown.size(), 1u);
    const auto* picture = shown[0]->GetComponent<engine::ui::Image>();
    ASSERT_NE(ui.comboSprites.at(static_cast<std::size_t>(size)), nullptr);
    EXPECT_EQ(picture->GetPicture(), ui.comboSprites[static_cast<std::size_t>(size)]);
    EXPECT_EQ(TextOf(shown[0]->FindChild("Count")->GetComponent<engine::ui::Text>()), "\u00D7" + std::to_string(size));
    EXPECT_GE(shown[0]->transform.localPosition.y, 0.0f) << "over the play area, below the header";
    // With the 0.02 s of arrival this reads the scale at about 0.42 s; the further 0.8 s ends at
    // about 1.22 s, past the picture's 1.1 s of life.
    scene.Run(0.4);
    EXPECT_NEAR(shown[0]->transform.localScale.x, 1.3f, 0.05f) << "grown, then settled";
    scene.Run(0.8);
    EXPECT_TRUE(Combos(ui).empty()) << "gone after 1.1 s";
}

// Range leaves out its end, so the + 1 makes kMaxComboSize itself the last size tried. It starts
// at 2 because a single cut has no picture.
INSTANTIATE_TEST_SUITE_P(Sizes, ComboPicture, ::testing::Range(2, UIManager::kMaxComboSize + 1));

class NoComboPicture : public InterfaceFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoComboPicture, ASingleCutOrNoComboShowsNone) {
    Seat(2);
    Push(Message(EventsName::REMOVE_FRUITS, std::string(R"({"score":5,"combo":")") + GetParam() + R"("})"));
    EXPECT_EQ(TextOf(scene.Ui().currentScoreText), "5");
    EXPECT_TRUE(Combos(scene.Ui()).empty());
}

// Besides the plain words these are texts that come close to a size: 0 and 1 lie below the
// smallest, x3 has a letter before its digit, and 99 has no picture. The score must still be shown
// for each, so a combo that is turned down may not stop the rest of the message.
INSTANTIATE_TEST_SUITE_P(Texts, NoComboPicture, ::testing::Values("1", "No combo", "No combo Fruits", "0", "x3", "99"));

// --- misses ---

class MissMarks : public InterfaceFixture {};

TEST_F(MissMarks, FillFromTheLastAndTheThirdOpensTheGameOverHalfASecondLater) {
    Seat(2);
    UIManager& ui = scene.Ui();
    // Sets a known score before the misses, which the game-over panel must later repeat as both
    // the final and the best score.
    Push(Message(EventsName::REMOVE_FRUITS, R"({"score":9,"combo":"No combo"})"));
    // The message carries the lives left, not the misses made. Marks fill from the last index: 2
    // lives left mark index 2 alone, 1 life marks 1 and 2, and 0 marks all three.
    const struct {
        int life;
        std::vector<bool> used;
    } misses[] = {{2, {false, false, true}}, {1, {false, true, true}}, {0, {true, true, true}}};
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.life);
        Push(Message(EventsName::MISS_FRUIT, R"({"life":)" + std::to_string(miss.life) + "}"));
        for (int i = 0; i < UIManager::kMissMarkCount; ++i) {
            EXPECT_EQ(ui.wrongImages[static_cast<std::size_t>(i)]->GetPicture(),
                      miss.used[static_cast<std::size_t>(i)] ? ui.wrongSprite : ui.writeSprite)
                << "mark " << i;
        }
        // The flag goes up when the player's own game ends with no life left, so despite its name
        // it does not mean a victory here.
        EXPECT_EQ(ui.isWin, miss.life == 0);
    }
    // The third miss ran the clock for only 0.02 s, so the panel must still be closed; the full
    // delay is run after this check.
    EXPECT_FALSE(ui.IsPanelActive(GamePanels::GameOver));
    scene.Run(UIManager::kGameOverPanelDelaySeconds);
    EXPECT_TRUE(ui.IsPanelActive(GamePanels::GameOver));
    EXPECT_EQ(TextOf(ui.reasonTxt), "TOO MANY FRUITS MISSED!");
    EXPECT_EQ(TextOf(ui.gameoverScoreText), "9");
    EXPECT_EQ(TextOf(ui.bestScoreText.at(0)), "BEST : 9") << "the own game is over: its score is the best";
}

// --- rejoin ---

struct RejoinCase {
    std::string name;
    // Seconds before the frozen objects fly on; 0 releases them at once, with no overlay left
    // showing.
    int countDown;
    int life;
    std::vector<bool> used;
};

class RejoinFixture : public InterfaceFixture {
protected:
    // Fruits and a bomb in the air, some rising, one falling, frozen by a pause.
    void ThrowAndPause() {
        // The two throws lie 1.1 s apart so that at the pause some objects fall while one still
        // rises. The rejoin test needs both, because it expects a different release for each
        // direction.
        scene.Thrower().CopyFruits({"Apple", "Banana", "Bomb"});
        scene.Thrower().SpawnServerFruit({0, 1, 2}, {0, 2, 4});
        scene.Run(1.1);
        scene.Thrower().SpawnServerFruit({0}, {1});
        scene.Run(0.2);  // the first three are falling by now, the last one rises
        ASSERT_EQ(scene.Thrower().spawnedFruitsList.size() + scene.Thrower().spawnedBombList.size(), 4u);
        // The return to the foreground does not release anything by itself: the objects stay
        // frozen until a rejoin message has come and its count-down has run out.
        scene.runtime.SetAppPaused(true);
        scene.Run(0.1);
        scene.runtime.SetAppPaused(false);
    }

    std::string RejoinMessage(int countDown, int life) {
        // bob is listed before alice although alice holds slot 0, so a client that filled the
        // slots in list order would swap the scores 23 and 17.
        return Message(EventsName::USER_GAME_REJOINED,
                       R"({"rejoinData":{"tableId":"tbl-interface-0042","state":"ROUND_STARTED","life":)" +
                           std::to_string(life) + R"(,"rejoinCountDown":)" + std::to_string(countDown) +
                           R"(,"playersDetail":[{"profile":{"userId":"bob","username":"Bartholomew"},"score":17},)"
                           R"({"profile":{"userId":"alice","username":"alice"},"score":23}]}})");
    }

    // Signed up again after the pause, as the server sees the returning player.
    void SignUpAgain() {
        // The sign-up made while seating is already in this count, so the wait can end only with a
        // new one.
        const int signUps = peer.Count(EventsName::SIGNUP);
        ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) > signUps; }, kBound));
        Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":true})"));
    }
};

class Rejoin : public RejoinFixture, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(Rejoin, RestoresTheMatchAndReleasesEveryFrozenObjectAfterTheCountDown) {
    const RejoinCase& c = GetParam();
    Seat(2);
    ThrowAndPause();
    UIManager& ui = scene.Ui();
    // Copies of the two lists, because the release empties the originals while the test still has
    // to look at the objects.
    const std::vector<engine::SceneObject*> fruits = ui.oldFruitList;
    const std::vector<engine::SceneObject*> bombs = ui.oldBombList;
    ASSERT_EQ(fruits.size() + bombs.size(), 4u) << "everything thrown was frozen";
    std::vector<float> keptSpeed;
    for (engine::SceneObject* fruit : fruits)
        keptSpeed.push_back(fruit->GetComponent<FruitController>()->velocityY);
    // Both directions must occur among the fruits, or one of the two branches in the release check
    // at the end would never run.
    ASSERT_TRUE(std::any_of(keptSpeed.begin(), keptSpeed.end(), [](float v) { return v > 0; }));
    ASSERT_TRUE(std::any_of(keptSpeed.begin(), keptSpeed.end(), [](float v) { return v < 0; }));

    SignUpAgain();
    Push(RejoinMessage(c.countDown, c.life));

    EXPECT_TRUE(ui.IsPanelActive(GamePanels::Gameplay));
    EXPECT_TRUE(ui.isRejoin);
    EXPECT_TRUE(scene.Master().isPlay);
    EXPECT_EQ(TextOf(ui.currentScoreText), "23");
    EXPECT_EQ(TextOf(ui.playerDetails[0].playerNameText[0]), "You");
    EXPECT_EQ(TextOf(ui.playerDetails[1].playerNameText[0]), "Bartho...");
    EXPECT_EQ(TextOf(ui.playerDetails[1].playerScoreText[0]), "17");
    for (int i = 0; i < UIManager::kMissMarkCount; ++i) {
        EXPECT_EQ(ui.wrongImages[static_cast<std::size_t>(i)]->GetPicture(),
                  c.used[static_cast<std::size_t>(i)] ? ui.wrongSprite : ui.writeSprite)
            << "mark " << i;
    }

    // The overlay counts down, then "GO!", and the objects fly on at the next tick.
    std::vector<std::string> shown = {TextOf(ui.cowndownTimertxt)};
    // One text is read before the loop and one after each tick: a count-down of 3 gives 3, 2, 1,
    // GO!, while 0 gives a single empty text.
    for (int tick = 0; tick < c.countDown; ++tick) {
        for (engine::SceneObject* thrown : fruits)
            EXPECT_TRUE(thrown->GetComponent<engine::physics::PhysicsBody>()->IsFrozen());
        scene.Run(UIManager::kResumeTickSeconds);
        shown.push_back(TextOf(ui.cowndownTimertxt));
    }
    std::vector<std::string> expected;
    for (int left = c.countDown; left > 0; --left)
        expected.push_back(std::to_string(left));
    if (c.countDown > 0)
        expected.push_back("GO!");
    else
        expected.push_back("");
    EXPECT_EQ(shown, expected);
    // GO! stays up for one tick more, so a count-down of 3 releases the objects on the fourth
    // tick.
    if (c.countDown > 0) {
        EXPECT_TRUE(ui.cowndownObj->ActiveSelf());
        scene.Run(UIManager::kResumeTickSeconds);
    }
    EXPECT_FALSE(ui.cowndownObj->ActiveSelf());
    EXPECT_TRUE(BladeSpawn::instance->isBlade);
    EXPECT_TRUE(ui.oldFruitList.empty());
    EXPECT_TRUE(ui.oldBombList.empty());
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        auto* body = fruits[i]->GetComponent<engine::physics::PhysicsBody>();
        EXPECT_FALSE(body->IsFrozen());
        EXPECT_TRUE(fruits[i]->GetComponent<FruitController>()->IsEnabled());
        // The kept speed only tells the direction. A riser must come back faster than 10 upwards,
        // however little speed it had left at the pause; a faller must get no push upwards, with
        // 0.5 as the margin.
        if (keptSpeed[i] > 0)
            EXPECT_GT(body->Velocity().y, 10.0f) << "a riser is sent up again";
        else
            EXPECT_LE(body->Velocity().y, 0.5f) << "a faller falls from where it stopped";
    }
    for (engine::SceneObject* bomb : bombs) {
        EXPECT_FALSE(bomb->GetComponent<engine::physics::PhysicsBody>()->IsFrozen());
        const Bomb* controller = bomb->GetComponent<Bomb>();
        ASSERT_NE(controller->fuse, nullptr);
        EXPECT_TRUE(controller->fuse->IsPlaying()) << "the fuse burns again";
    }
}

// Lives and count-down change together, so four cases cover every number of used marks from none
// to three as well as the release without a count-down.
INSTANTIATE_TEST_SUITE_P(CountDowns, Rejoin,
                         ::testing::Values(RejoinCase{"ThreeSecondsThreeLives", 3, 3, {false, false, false}},
                                           RejoinCase{"ThreeSecondsTwoLives", 3, 2, {false, false, true}},
                                           RejoinCase{"OneSecondOneLife", 1, 1, {false, true, true}},
                                           RejoinCase{"AtOnceNoLife", 0, 0, {true, true, true}}),
                         [](const ::testing::TestParamInfo<RejoinCase>& info) { return info.param.name; });

// The resume count-down and the release it ends with both run on the game
// clock, the one the time scale speeds up or slows down (a server at that
// pace counts the same seconds): each step comes one game second after the
// last, whatever the scale.
class ResumePace : public RejoinFixture, public ::testing::WithParamInterface<double> {};

TEST_P(ResumePace, TheCountDownAndTheReleaseKeepTheGameClock) {
    const double scale = GetParam();
    constexpr int kCountDown = 3;
    Seat(2);
    ThrowAndPause();
    SignUpAgain();
    UIManager& ui = scene.Ui();
    const std::vector<engine::SceneObject*> frozen = ui.oldFruitList;
    ASSERT_FALSE(frozen.empty());
    engine::Time& clock = scene.runtime.GetTime();
    // Changed only after the new sign-up, so that the reconnection runs at the normal pace and the
    // scale affects nothing but the resume.
    clock.SetTimeScale(scale);
    // Sent without Push, which would run on for a fixed time; waiting for the overlay instead lets
    // both clocks be read as it appears.
    peer.Send(RejoinMessage(kCountDown, 3));
    ASSERT_TRUE(scene.RunUntil([&] { return ui.cowndownObj->ActiveSelf(); }, kBound));
    const double gameStart = clock.Now();
    const double wallStart = clock.UnscaledNow();

    // Each change the player sees, with the game time and the wall time it came at.
    struct Step {
        std::string shown;
        double game;
        double wall;
    };
    std::vector<Step> steps;
    // Starts from the text already on screen, so the opening 3 is not recorded as a step and four
    // changes remain: 2, 1, GO! and the release.
    std::string last = TextOf(ui.cowndownTimertxt);
    bool released = false;
    ASSERT_TRUE(scene.RunUntil(
        [&] {
            // A hidden overlay may still hold its last text, so its state is checked first and the
            // word released stands for the moment it closes.
            const std::string now = ui.cowndownObj->ActiveSelf() ? TextOf(ui.cowndownTimertxt) : "released";
            if (now != last) {
                steps.push_back({now, clock.Now() - gameStart, clock.UnscaledNow() - wallStart});
                last = now;
            }
            // The condition also does the recording: it is polled as the clock advances, which is
            // why the step times below are accepted within one frame.
            released = ui.oldFruitList.empty() && BladeSpawn::instance->isBlade;
            return released;
        },
        kBound / scale + kBound))
        << "the count-down ends";
    ASSERT_EQ(steps.size(), 4u);
    const char* expected[] = {"2", "1", "GO!", "released"};
    const double frame = scene.runtime.FrameStep();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].shown);
        EXPECT_EQ(steps[i].shown, expected[i]);
        const double seconds = static_cast<double>(i + 1) * UIManager::kResumeTickSeconds;
        // One frame of error is frame * scale on the game clock but a plain frame on the wall
        // clock. At scale 2, GO! is the third step, due after 3 game seconds and 1.5 wall seconds;
        // 1e-9 absorbs rounding.
        EXPECT_NEAR(steps[i].game, seconds, frame * scale + 1e-9) << "a game second a step";
        EXPECT_NEAR(steps[i].wall, seconds / scale, frame + 1e-9) << "the scale's pace on the wall";
    }
    for (engine::SceneObject* fruit : frozen)
        EXPECT_FALSE(fruit->GetComponent<engine::physics::PhysicsBody>()->IsFrozen()) << "released with the blade";
}

INSTANTIATE_TEST_SUITE_P(Scales, ResumePace, ::testing::Values(0.5, 2.0, 4.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // Test names take no decimal point, so the scale is written ten times
                             // as large: 0.5 becomes Scale5 and 2.0 becomes Scale20.
                             return "Scale" + std::to_string(static_cast<int>(info.param * 10));
                         });

class RejoinState : public InterfaceFixture {};

TEST_F(RejoinState, AWaitingTableReturnsToMatchmakingAndAFinishedGameShowsTheScores) {
    Seat(2);
    Push(Message(EventsName::USER_GAME_REJOINED,
                 R"({"rejoinData":{"tableId":"t-1","state":"WAITING_FOR_PLAYERS","playersDetail":[]}})"));
    EXPECT_TRUE(scene.Ui().IsPanelActive(GamePanels::MatchcMaking));
    EXPECT_TRUE(scene.Matchmaking().IsShuffling());
    EXPECT_FALSE(scene.Master().isPlay);

    Push(Message(EventsName::USER_GAME_REJOINED,
                 R"({"rejoinData":{"tableId":"t-1","state":"GAME_FINISHED","playersDetail":[)"
                 R"({"profile":{"userId":"bob","username":"Bartholomew"},"score":30},)"
                 R"({"profile":{"userId":"alice","username":"alice"},"score":12}]}})"));
    UIManager& ui = scene.Ui();
    EXPECT_TRUE(ui.IsPanelActive(GamePanels::ResultScreen));
    // Entry 0 of playerScoreText holds the score shown during the match, as the rejoin test reads
    // it; entry 1 is the one for the result screen. bob again comes first in the message, so the
    // slots must follow the user id.
    EXPECT_EQ(TextOf(ui.playerDetails[0].playerScoreText[1]), "12") << "each in their own slot";
    EXPECT_EQ(TextOf(ui.playerDetails[1].playerScoreText[1]), "30");
    EXPECT_EQ(ui.ShownResultState(), GameResultState::WaitingOpponent);
    EXPECT_TRUE(scene.Socket().Object().ActiveSelf()) << "the result is still to come";

    // This state comes with an empty player list, so there are no rows to reveal, and the two
    // controls have to become usable through the state alone.
    Push(Message(EventsName::USER_GAME_REJOINED,
                 R"({"rejoinData":{"tableId":"t-1","state":"WINNER","playersDetail":[]}})"));
    EXPECT_FALSE(scene.Socket().Object().ActiveSelf()) << "a finished table has nothing more to say";
    EXPECT_TRUE(ui.playBattle->Interactable()) << "the player is not left without a way out";
    EXPECT_TRUE(ui.backToLobby->Object().ActiveSelf());
}

// --- leaving and a new match ---

class Leaving : public InterfaceFixture {};

TEST_F(Leaving, TheServersAnswerAboutMeLeavesWithNothingRunning) {
    Seat(2);
    UIManager& ui = scene.Ui();
    ui.LeaveButton();
    scene.Run(0.05);
    ASSERT_EQ(peer.Count(EventsName::LEAVE_TABLE_RESPONSE), 1);
    EXPECT_FALSE(scene.runtime.QuitRequested()) << "the leave control only asks";
    Push(Message(EventsName::LEAVE_TABLE_RESPONSE, R"({"userId":"bob"})"));
    EXPECT_FALSE(scene.runtime.QuitRequested()) << "the opponent left, not me";
    Push(Message(EventsName::LEAVE_TABLE_RESPONSE, R"({"userId":"alice"})"));
    EXPECT_TRUE(scene.runtime.QuitRequested());
    EXPECT_FALSE(scene.Socket().Object().ActiveSelf());
    EXPECT_FALSE(SoundMaster::IsMusicPlaying());
    // A running scene rebuilds a lost connection within about a second, so three seconds are
    // enough to show that nothing tries again.
    scene.Run(3.0);
    EXPECT_EQ(peer.OpenConnections(), 0) << "no reconnection behind the host";
}

struct LeaveQuestionCase {
    const char* language;
    std::string title;
    std::string yes;
    std::string no;
};

class LeaveQuestion : public InterfaceFixture, public ::testing::WithParamInterface<LeaveQuestionCase> {
protected:
    // Falls back to the parent when the child is missing, so the caller still holds a valid
    // reference and the failure is reported by name.
    engine::SceneObject& Control(engine::SceneObject& under, const std::string& name) {
        engine::SceneObject* found = under.FindChild(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : under;
    }
    std::string CaptionOf(engine::SceneObject& button) {
        const engine::SceneObject* caption = button.FindChild("Caption");
        return TextOf(caption != nullptr ? caption->GetComponent<engine::ui::Text>() : nullptr);
    }
};

TEST_P(LeaveQuestion, TheInGameLeaveControlAsksFirstAndOnlyYesAsksTheServer) {
    const LeaveQuestionCase& c = GetParam();
    Seat(2, true, c.language);
    UIManager& ui = scene.Ui();
    engine::SceneObject& gameplay = *ui.allGamePanels[static_cast<std::size_t>(GamePanels::Gameplay)];
    engine::SceneObject& leave = Control(gameplay, "LeaveButton");

    Tap(leave);
    EXPECT_EQ(peer.Count(EventsName::LEAVE_TABLE_RESPONSE), 0) << "one tap only asks the player";
    ASSERT_TRUE(ui.IsLeaveConfirmationOpen());
    // The question pops open over this time. Tap aims at the middle of a control's rectangle on
    // screen, so the buttons should have settled before they are used.
    scene.Run(UIManager::kPanelPopSeconds);
    engine::SceneObject& question = *ui.leaveConfirmation;
    EXPECT_EQ(TextOf(Control(question, "Content/Title").GetComponent<engine::ui::Text>()), c.title);
    engine::SceneObject& yes = Control(question, "Content/YesButton");
    engine::SceneObject& no = Control(question, "Content/NoButton");
    EXPECT_EQ(CaptionOf(yes), c.yes);
    EXPECT_EQ(CaptionOf(no), c.no);

    // Answering the question is no stroke: the finger on it starts no blade.
    scene.runtime.GetInput().FingerDown(engine::Input::kMouseFingerId, {0, 0});
    // Touch and movement each get a frame of their own, so the blade code has had its chance at
    // both before the list of strokes is read.
    scene.runtime.Step();
    scene.runtime.GetInput().FingerMove(engine::Input::kMouseFingerId, {200, 0});
    scene.runtime.Step();
    EXPECT_TRUE(BladeSpawn::instance->touches.empty()) << "no blade under the question";
    scene.runtime.GetInput().FingerUp(engine::Input::kMouseFingerId, {200, 0});
    scene.Run(kArrival);

    Tap(no);
    EXPECT_FALSE(ui.IsLeaveConfirmationOpen());
    EXPECT_TRUE(ui.IsPanelActive(GamePanels::Gameplay)) << "back to the match";
    EXPECT_TRUE(scene.Master().isPlay);
    // A request needs a moment to reach the peer; a full second tells a request that was never
    // sent from one still on its way.
    scene.Run(1.0);
    EXPECT_EQ(peer.Count(EventsName::LEAVE_TABLE_RESPONSE), 0) << "no leaves nothing";

    Tap(leave);
    ASSERT_TRUE(ui.IsLeaveConfirmationOpen());
    scene.Run(UIManager::kPanelPopSeconds);
    Tap(yes);
    EXPECT_FALSE(ui.IsLeaveConfirmationOpen());
    EXPECT_EQ(peer.Count(EventsName::LEAVE_TABLE_RESPONSE), 1) << "yes asks the server once";
    EXPECT_FALSE(scene.runtime.QuitRequested()) << "the server's answer takes the player back";
    Push(Message(EventsName::LEAVE_TABLE_RESPONSE, R"({"userId":"alice"})"));
    EXPECT_TRUE(scene.runtime.QuitRequested());
}

TEST_P(LeaveQuestion, AResetClosesTheQuestion) {
    Seat(2, true, GetParam().language);
    UIManager& ui = scene.Ui();
    ui.OpenLeaveConfirmation();
    ASSERT_TRUE(ui.IsLeaveConfirmationOpen());
    AllAction::ResetAll.Invoke();
    // Shows the panel on which the question had been opened once more, to make sure the question
    // does not come back with it.
    ui.OnlyOnePanelOn(GamePanels::Gameplay);
    EXPECT_FALSE(ui.IsLeaveConfirmationOpen()) << "a new match starts without the old question";
}

INSTANTIATE_TEST_SUITE_P(Languages, LeaveQuestion,
                         ::testing::Values(LeaveQuestionCase{"EN", "Leave the match?", "Yes", "No"},
                                           LeaveQuestionCase{"FR", "Quitter la partie\u00A0?", "Oui", "Non"}),
                         [](const ::testing::TestParamInfo<LeaveQuestionCase>& info) {
                             return std::string(info.param.language);
                         });

TEST_F(Leaving, ANewMatchResetsTheInterfaceAndSignsUpAgainWithoutTheTable) {
    Seat(2);
    Push(Message(EventsName::TIE_GAME, R"({"playerDetails":[{"userId":"alice"},{"userId":"bob"}]})"));
    // Two reveal spans and a small margin, after which the rematch control must be usable; the new
    // match is started only from that state.
    scene.Run(2 * UIManager::kResultRevealSeconds + 0.1);
    UIManager& ui = scene.Ui();
    ASSERT_TRUE(ui.playBattle->Interactable());
    const int signUps = peer.Count(EventsName::SIGNUP);
    ui.LoadScene();
    EXPECT_FALSE(ui.playBattle->Interactable());
    // The flag is up after LoadScene, yet the sign-up checked below has to say false: at a public
    // table the request must not follow the flag alone.
    EXPECT_TRUE(SocketEventSender::isPrivateTableRematch);
    EXPECT_TRUE(SocketEventGetter::tableIDStore.empty());
    EXPECT_FALSE(ui.isWin);
    EXPECT_EQ(ui.ShownResultState(), GameResultState::WaitingOpponent);
    ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) > signUps; }, kBound));
    const std::string signUp = peer.Requests(EventsName::SIGNUP).back();
    EXPECT_NE(signUp.find(R"("tableId":"")"), std::string::npos) << "no table id: " << signUp;
    EXPECT_NE(signUp.find(R"("isPrivateTableRematch":false)"), std::string::npos) << "a public table: " << signUp;
    // The new match signs up over a second connection and does not reuse the first.
    EXPECT_EQ(peer.Connections(), 2);
}

// --- sound ---

struct SoundCase {
    std::string name;
    const char* isSound;  // null: not stored
    const char* isMusic;
    // The expected outcome for each channel. A setting that was never stored counts as on, and the
    // two channels are switched independently.
    bool effects;
    bool music;
};

class SoundChannels : public InterfaceFixture, public ::testing::WithParamInterface<SoundCase> {
protected:
    SoundChannels() { engine::audio::AudioSource::SetDevice(&device); }
    // This body runs before the device member is destroyed, and the scene in the base fixture goes
    // later still. AudioSource holds the device for all sources, so it has to let go here or the
    // scene would be taken down with a pointer to a dead device.
    ~SoundChannels() override { engine::audio::AudioSource::SetDevice(nullptr); }

    // rfind with position 0 can match only at the start, so this counts clips by prefix:
    // "splatter" takes in splatter0, splatter1 and splatter2 together.
    int Played(const std::string& prefix) const {
        return static_cast<int>(std::count_if(device.Played().begin(), device.Played().end(),
                                              [&](const auto& play) { return play.clipName.rfind(prefix, 0) == 0; }));
    }

    engine::audio::NullAudioDevice device;
};

TEST_P(SoundChannels, ObeyTheStoredSettings) {
    const SoundCase& c = GetParam();
    auto& settings = scene.runtime.GetSettings();
    // Cleared so that a case with null really meets an absent key. The settings are written before
    // Seat, because that call builds the scene and starts the music.
    settings.DeleteAll();
    if (c.isSound != nullptr)
        settings.SetString(SoundMaster::kSoundKey, c.isSound);
    if (c.isMusic != nullptr)
        settings.SetString(SoundMaster::kMusicKey, c.isMusic);
    Seat(2);  // the count-down starts the music
    EXPECT_EQ(Played("kalvexMusic") > 0, c.music);
    EXPECT_EQ(SoundMaster::IsMusicPlaying(), c.music);
    EXPECT_EQ(Played("CounDown") > 0, c.effects) << "the count-down ticks";

    // Twenty plays make the check on variety below dependable: with three clips equally likely,
    // the chance of hearing the same one throughout is 1 in 3^19, less than one in a billion.
    for (int i = 0; i < 20; ++i)
        AllAction::PlaySoundEvent.Invoke(SoundEffects::Splatter);
    AllAction::PlaySoundEvent.Invoke(SoundEffects::MissFruit);
    AllAction::PlaySoundEvent.Invoke(SoundEffects::MissFruit);
    EXPECT_EQ(Played("MissFruit"), c.effects ? 2 : 0) << "always the same clip";
    EXPECT_EQ(Played("splatter"), c.effects ? 20 : 0);
    if (c.effects) {
        int kinds = 0;
        for (int i = 0; i < 3; ++i)
            kinds += Played("splatter" + std::to_string(i)) > 0 ? 1 : 0;
        EXPECT_GE(kinds, 2) << "a splatter is chosen at random each time";
    }
    // A reset silences both channels.
    scene.Ui().ResetData();
    EXPECT_FALSE(SoundMaster::IsMusicPlaying());
    EXPECT_FALSE(SoundMaster::soundSource->IsAnyPlaying());
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundChannels,
                         ::testing::Values(SoundCase{"NothingStored", nullptr, nullptr, true, true},
                                           SoundCase{"BothOn", "On", "On", true, true},
                                           SoundCase{"EffectsOff", "Off", "On", false, true},
                                           SoundCase{"MusicOff", "On", "Off", true, false},
                                           SoundCase{"BothOff", "Off", "Off", false, false}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

// --- the loading splash ---

class LoadingSplash : public InterfaceFixture {};

TEST_F(LoadingSplash, FillsForFiveSecondsThenShowsTheDashboard) {
    scene.device.SetNetworkReachable(false);  // the loading screen stays
    scene.Configure(peer.Port(), 1);
    scene.Build();
    auto* splash = scene.runtime.FindComponents<Splashscreen>(true).at(0);
    // With a fill of 5 s this stops at 2.0 s. The wide band from 20 to 80 shows that the fill is
    // under way without tying the test to its exact curve.
    scene.Run(Splashscreen::kFillSeconds / 2 - 0.5);
    const int halfway = std::stoi(TextOf(splash->percentageText));
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 80);
    EXPECT_TRUE(splash->fillLoaderScreen->ActiveSelf());
    EXPECT_FALSE(splash->deshBoardScreen->ActiveSelf());
    // Adds 3.1 s to the 2.0 s already run, which ends a tenth of a second after the fill is
    // complete.
    scene.Run(Splashscreen::kFillSeconds / 2 + 0.6);
    EXPECT_EQ(TextOf(splash->percentageText), "100");
    EXPECT_FLOAT_EQ(splash->SliderValue(), 1.0f);
    EXPECT_FALSE(splash->fillLoaderScreen->ActiveSelf());
    EXPECT_TRUE(splash->deshBoardScreen->ActiveSelf());
    // Only the label at the start of the text is compared; the score after it is left open.
    EXPECT_EQ(TextOf(scene.Ui().bestScoreText.at(0)).rfind("BEST : ", 0), 0u);
}

}  // namespace
}  // namespace Kalvex::testing
