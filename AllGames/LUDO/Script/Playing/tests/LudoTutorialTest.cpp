// The first-time tutorial on the virtual clock: the pages of both variants
// tapped through with real touches, the gates that hold a page until its dice
// is rolled, the scripted moves that run once, the tie-breaker page, and the
// end that offers the sign-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/FTUEManager.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/DiceAnimationForFTUEPanel.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoTutorialAutoPlayer.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

// Plays the tutorial inside a built scene and checks its pages, held buttons, token moves, scores
// and end. TutorialScene prepares the parts, begins FTUEManager and adds helpers for touch, time
// and expected text. A test either leaves LudoTutorialAutoPlayer running or switches it off with
// ByHand() and drives the pages itself. To reach a late page, a test sets TutorialIndex to the
// page before it and calls Next_FTUE, so the wanted page is still entered through the tutorial's
// own step. Time passes only when frames are stepped, 0.01 s each.
constexpr double kFrame = 0.01;

// Owns a scene whose tutorial has begun and run one frame, so a test starts on page 0. The
// references it hands out are valid only while it lives.
class TutorialScene {
public:
    explicit TutorialScene(const std::string& mode)
        : scene_(mode, [](LudoSceneParts& parts) {
              // A run without host: the end offers the sign-up instead of connecting.
              parts.managers->GetComponent<GameManager>()->gameRunOnSdk = false;
              // The expected and the shown messages both come from these tables, and MessageOf
              // fails on a key without text.
              parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                           GameCommon::testing::ShippedTable("ludo", "EN")};
              // The autoplayer added here is on from the start, so a test that taps by hand calls
              // ByHand() before it steps any further.
              LudoSceneBuilder::AddTutorialAutoplay(parts);
          }) {
        // Set before Begin, so that the tutorial's timings are measured in the same small frames
        // throughout.
        scene_.Runtime().SetFrameStep(kFrame);
        Ftue().Begin();
        scene_.Runtime().Step();
    }

    FTUEManager& Ftue() { return *scene_.Parts().ludoNumberUiManager->FTUEmanager; }
    LudoTutorialAutoPlayer& Player() {
        return *scene_.Parts().managers->FindChild("TutorialAutoplay")->GetComponent<LudoTutorialAutoPlayer>();
    }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    LudoSceneParts& Parts() { return scene_.Parts(); }

    // Steps whole frames until the clock reaches the end time, so it may overshoot by a fraction
    // of a frame: Run(0.1) is about ten frames.
    void Run(double seconds) {
        const double end = Runtime().GetTime().Now() + seconds;
        while (Runtime().GetTime().Now() < end)
            Runtime().Step();
    }

    // A touch at a place of `control` that a finger reaches.
    void Tap(engine::SceneObject& control) {
        // A control that is covered or off screen has no such point. The failed assertion leaves
        // only Tap; the calling test carries on.
        const auto point = LudoAutoPlayer::VisiblePoint(control);
        ASSERT_TRUE(point.has_value()) << control.Name() << " cannot be touched";
        auto& input = Runtime().GetInput();
        // Press and release fall in separate frames, so the scene sees the finger down before it
        // sees it lifted.
        input.MouseDown(*point);
        Runtime().Step();
        input.MouseUp(*point);
        Runtime().Step();
    }

    void TapNext() { Tap(Ftue().NextButton->Object()); }
    bool NextTakesTaps() { return Ftue().NextButton->Interactable(); }
    std::string Message() { return Ftue().TutorialTextMessage->GetText(); }
    // The check for empty text keeps a missing key from passing by matching an equally empty
    // message.
    std::string MessageOf(const std::string& key) {
        std::string text = LanguageHandler::GetDynamicTextString(key);
        EXPECT_FALSE(text.empty()) << key << " has no text";
        return text;
    }

    // Stops the tutorial's own autoplay, for tests that tap by hand.
    void ByHand() { Player().SetEnabled(false); }

private:
    LudoSceneFixture scene_;
};

// Null counts as not shown, and so does an object that is active itself but has an inactive
// parent.
bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

// The prefix followed by a page number is the key of that page's message: "Tutorial_Dice_" and 1
// give "Tutorial_Dice_1".
struct ModeCase {
    const char* mode;
    const char* keyPrefix;
};

const ModeCase kModes[] = {{"NUMBER", "Tutorial_Number_"}, {"DICE", "Tutorial_Dice_"}};

TEST(LudoTutorial, TheAutoplayTapsThroughEveryPageToTheSignUp) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        TutorialScene scene(c.mode);
        FTUEManager& ftue = scene.Ftue();
        EXPECT_FALSE(Shown(scene.Parts().canvas)) << "the game's display hides while the tutorial runs";
        EXPECT_EQ(scene.Message(), scene.MessageOf(std::string(c.keyPrefix) + "0"));
        // Read before the end, because finishing the tutorial takes one off this count.
        const int countBefore = scene.Parts().ludoNumberUiManager->FTUECount;

        // Holds the first page, then one entry per change of page, so a skipped page or a step
        // back shows up in the final comparison.
        std::vector<int> steps = {ftue.TutorialIndex};
        // At 0.01 s a frame this allows 60 virtual seconds, after which a stuck tutorial fails
        // instead of looping forever.
        for (int frame = 0; frame < 6000 && !ftue.HasEnded(); ++frame) {
            scene.Runtime().Step();
            if (ftue.TutorialIndex != steps.back())
                steps.push_back(ftue.TutorialIndex);
        }
        ASSERT_TRUE(ftue.HasEnded()) << "stuck on step " << ftue.TutorialIndex;
        EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "every page once, in order";
        EXPECT_EQ(ftue.Score_Txt->GetText(), "116");
        EXPECT_EQ(ftue.OpponentScore_Txt->GetText(), "46") << "the home page's scores";
        EXPECT_FALSE(Shown(ftue.FTUE_Panel));
        EXPECT_TRUE(Shown(scene.Parts().canvas));
        EXPECT_TRUE(Shown(scene.Parts().ludoNumberUiManager->SignUpPopup)) << "without host the sign-up is offered";
        EXPECT_EQ(scene.Parts().ludoNumberUiManager->FTUECount, countBefore - 1);
        // The lowered count must also be in the stored settings. The fallback of 99 makes a value
        // that was never written stand out.
        EXPECT_EQ(scene.Runtime().GetSettings().GetInt(FTUEManager::kCountKey, 99), countBefore - 1);
    }
}

TEST(LudoTutorial, EachPageShowsItsMessageAndOnlyItsControls) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        TutorialScene scene(c.mode);
        scene.ByHand();
        FTUEManager& ftue = scene.Ftue();
        // The variants mirror each other: where NUMBER shows its number view, DICE shows a dice,
        // so one flag drives both expectations.
        const bool number = std::string(c.mode) == "NUMBER";

        scene.TapNext();
        EXPECT_EQ(ftue.TutorialIndex, 1);
        EXPECT_EQ(scene.Message(), scene.MessageOf(std::string(c.keyPrefix) + "1"));
        EXPECT_EQ(Shown(ftue.numnerviewPanal), number);
        EXPECT_EQ(Shown(ftue.dice), !number);
        // DICE holds step 1 until its dice is rolled; NUMBER lets the player on.
        EXPECT_EQ(scene.NextTakesTaps(), number);
        if (!number) {
            // Clicks the button directly instead of touching it, so it is the button's own gate
            // that is tested.
            ftue.NextButton->Click();
            EXPECT_EQ(ftue.TutorialIndex, 1) << "a press on the held next button does nothing";
            // The touch goes to the object the roller component names as its dice, not to the
            // panel that carries the component.
            scene.Tap(*ftue.dice->GetComponent<DiceAnimationForFTUEPanel>()->dice);
            // One second lets the roll finish; only then is the next button expected to open.
            scene.Run(1.0);
            EXPECT_TRUE(scene.NextTakesTaps()) << "the roll opens the way on";
            EXPECT_TRUE(Shown(ftue.NextArrow));
        }

        scene.TapNext();
        EXPECT_EQ(ftue.TutorialIndex, 2);
        // Page 2 holds the next button in both variants. The scripted move test shows that the
        // token's walk opens it again.
        EXPECT_FALSE(scene.NextTakesTaps());
        EXPECT_FALSE(Shown(ftue.NextArrow));
        EXPECT_TRUE(Shown(ftue.Step_2_Token));
        EXPECT_EQ(Shown(ftue.num2), number);
        EXPECT_EQ(Shown(ftue.dice2), !number);
    }
}

TEST(LudoTutorial, TheScriptedMoveWalksOneBoxEveryStepAndRunsOnce) {
    TutorialScene scene("NUMBER");
    scene.ByHand();
    FTUEManager& ftue = scene.Ftue();
    scene.TapNext();
    scene.TapNext();
    ASSERT_EQ(ftue.TutorialIndex, 2);

    // Both lists start with the token's place before the move, so entry i + 1 belongs to box i.
    std::vector<engine::SceneObject*> places = {ftue.Step_2_Token->Parent()};
    std::vector<double> times = {0.0};
    const double start = scene.Runtime().GetTime().Now();
    ftue.Step2TokenClick();
    ftue.Step2TokenClick();  // a second tap on the scripted token does nothing
    // Watches 1.2 virtual seconds. The parent is read before each step, so a change made by the
    // click itself is noted at time 0.
    for (int frame = 0; frame < 120; ++frame) {
        engine::SceneObject* place = ftue.Step_2_Token->Parent();
        if (places.empty() || places.back() != place) {
            places.push_back(place);
            times.push_back(scene.Runtime().GetTime().Now() - start);
        }
        scene.Runtime().Step();
    }
    // The token's first place is its page; then the resting place of each box.
    ASSERT_EQ(places.size(), ftue.Step2_Way_Points.size() + 1);
    for (std::size_t i = 0; i < ftue.Step2_Way_Points.size(); ++i) {
        EXPECT_EQ(places[i + 1], &ftue.Step2_Way_Points[i]->Child(1)) << "box " << i;
        // Box 0 is due at once and each later box one kBoxSeconds after the one before, with two
        // frames (0.02 s) of slack.
        EXPECT_NEAR(times[i + 1], i * FTUEManager::kBoxSeconds, 2 * kFrame) << "box " << i;
    }
    EXPECT_FLOAT_EQ(ftue.Step_2_Token->transform.localPosition.y, 0.0f) << "the last hop has landed";
    // The token ends with the score at 3, and the page's step forward has already happened by
    // then.
    EXPECT_EQ(ftue.Score_Txt->GetText(), "3");
    EXPECT_EQ(ftue.TutorialIndex, 3) << "one move, one automatic step";
    EXPECT_TRUE(scene.NextTakesTaps());
    EXPECT_EQ(scene.Message(), scene.MessageOf("Tutorial_Number_3"));
}

TEST(LudoTutorial, TheCaptureSendsTheBlueTokenBackToItsStart) {
    TutorialScene scene("NUMBER");
    scene.ByHand();
    FTUEManager& ftue = scene.Ftue();
    ftue.TutorialIndex = 4;
    ftue.Next_FTUE();
    ASSERT_EQ(ftue.TutorialIndex, 5);
    EXPECT_EQ(ftue.Score_Txt->GetText(), "40");
    EXPECT_EQ(ftue.OpponentScore_Txt->GetText(), "46");
    scene.Tap(*ftue.Step_5_Token);
    // Long enough for both walks: the player's token to the capture, then the blue token along its
    // own way points.
    scene.Run(4.0);
    EXPECT_EQ(ftue.Step_5_Token->Parent(), &ftue.Step5_Way_Points.back()->Child(1));
    EXPECT_EQ(ftue.Step_5_OpponentToken->Parent(), &ftue.Step5_Opponent_Way_Points.back()->Child(1));
    EXPECT_EQ(ftue.Score_Txt->GetText(), "60") << "the capture's 49 gives way to the next page's score";
    EXPECT_EQ(ftue.TutorialIndex, 6);
}

// The same token is tried before and after the roll: the first try must leave it where it is, the
// second must bring it home.
TEST(LudoTutorial, InDiceTheHomeTokenWaitsForItsRoll) {
    TutorialScene scene("DICE");
    scene.ByHand();
    FTUEManager& ftue = scene.Ftue();
    ftue.TutorialIndex = 5;
    ftue.Next_FTUE();
    ASSERT_EQ(ftue.TutorialIndex, 6);
    // Called directly, so the refusal must come from the token's handler and not from a touch that
    // failed to land.
    ftue.Step6TokenClick();
    // Waits before looking, so that a move started by mistake would have time to show.
    scene.Run(1.5);
    EXPECT_FALSE(ftue.step6TokenMoved) << "no tap before the roll";
    EXPECT_EQ(scene.Message(), scene.MessageOf("Tutorial_Dice_6"));

    auto& roller = *ftue.dice6->GetComponent<DiceAnimationForFTUEPanel>();
    scene.Tap(*roller.dice);
    scene.Run(1.5);
    EXPECT_EQ(scene.Message(), scene.MessageOf("Tutorial_Dice_Home_After_Roll"));
    // diceNumber counts from 1 and the picture list from 0, so a roll of 4 shows diceList[3].
    EXPECT_EQ(roller.DiceImage()->GetPicture(), roller.diceList[static_cast<std::size_t>(roller.diceNumber - 1)]);
    // A tutorial dice rolls once.
    roller.OnDiceClick();
    scene.Runtime().Step();
    EXPECT_FALSE(roller.IsRolling());

    scene.Tap(*ftue.Step_6_Token);
    scene.Run(3.0);
    EXPECT_EQ(ftue.Step_6_Token->Parent(), &ftue.Step6_Way_Points.back()->Child(1)) << "home";
    // The same score the autoplay run ends with.
    EXPECT_EQ(ftue.Score_Txt->GetText(), "116");
    EXPECT_EQ(ftue.TutorialIndex, 7);
    EXPECT_TRUE(scene.NextTakesTaps());
}

TEST(LudoTutorial, StepEightShowsTheTieBreakerOnlyWhenTheTableHasOne) {
    for (const bool tieBreaker : {false, true}) {
        SCOPED_TRACE(tieBreaker ? "tie breaker" : "none");
        TutorialScene scene("NUMBER");
        scene.ByHand();
        FTUEManager& ftue = scene.Ftue();
        // Set before page 8 is entered, since entering that page decides between the tie-breaker
        // and the plain text.
        scene.Parts().ludoNumberUiManager->isTieBreaker = tieBreaker;
        // Two calls follow, 6 to 7 and 7 to 8, so the highlight is seen to appear on page 7 and go
        // away on page 8.
        ftue.TutorialIndex = 6;
        ftue.Next_FTUE();
        EXPECT_TRUE(Shown(ftue.CaptureStepHighLightSecond));
        ftue.Next_FTUE();
        EXPECT_EQ(ftue.TutorialIndex, 8);
        EXPECT_FALSE(Shown(ftue.CaptureStepHighLightSecond));
        EXPECT_FALSE(Shown(ftue.arrowOnHighLightScoreOnFTUE));
        EXPECT_EQ(Shown(ftue.tieBreakerUI), tieBreaker);
        EXPECT_EQ(Shown(ftue.tutorialTextDisplay), !tieBreaker);
        if (tieBreaker) {
            EXPECT_EQ(ftue.Score_Txt->GetText(), "100");
            EXPECT_EQ(ftue.OpponentScore_Txt->GetText(), "100");
            EXPECT_FALSE(Shown(ftue.Step7LetsPlayBtn));
            scene.Run(0.1);
            // Points fall at about 0, 0.03, 0.06 and 0.09 s, which makes four after 0.1 s.
            EXPECT_EQ(ftue.line1->Points().size(), 4u) << "one point every 0.03 s";
            scene.Run(FTUEManager::kLetsPlayDelaySeconds);
            EXPECT_TRUE(Shown(ftue.Step7LetsPlayBtn));
            // By now both lines are drawn in full, one point for each entry of their paths.
            scene.Run(1.5);
            EXPECT_EQ(ftue.line1->Points().size(), ftue.redPath.size());
            EXPECT_EQ(ftue.line2->Points().size(), ftue.yellowPath.size());
        }
        // Next past the last step changes nothing.
        const std::string message = scene.Message();
        ftue.Next_FTUE();
        ftue.Next_FTUE();
        EXPECT_EQ(scene.Message(), message);
        EXPECT_EQ(Shown(ftue.tieBreakerUI), tieBreaker);
        EXPECT_FALSE(ftue.HasEnded());
    }
}

TEST(LudoTutorial, EndingTwiceCountsOnce) {
    TutorialScene scene("DICE");
    scene.ByHand();
    FTUEManager& ftue = scene.Ftue();
    const int before = scene.Parts().ludoNumberUiManager->FTUECount;
    // The first end comes from a real touch on Skip, the second from a direct call that must not
    // lower the count again.
    scene.Tap(*scene.Parts().ludoNumberUiManager->FTUEmanager->FTUE_Panel->FindChild("Skip"));
    ftue.EndTutorial();
    EXPECT_TRUE(ftue.HasEnded());
    EXPECT_EQ(scene.Parts().ludoNumberUiManager->FTUECount, before - 1);
}

TEST(LudoTutorial, ClassicHasNone) {
    // Uses the plain fixture because TutorialScene dereferences FTUEmanager in its constructor,
    // and in CLASSIC that is null.
    LudoSceneFixture scene("CLASSIC");
    EXPECT_EQ(scene.Parts().ludoNumberUiManager->FTUEmanager, nullptr);
}

}  // namespace
}  // namespace LudoClassic::testing
