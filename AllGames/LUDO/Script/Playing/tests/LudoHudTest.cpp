// The HUD controller on the built scene, on the virtual clock: the popups'
// pop-in and pop-out, the count-down, the number strip's cards, the seat
// information panels, the invitation and the sign-up popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/SpinnerAnimator.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using Hud = LudoNumberUiManager;

// Base of the HUD tests. Each test gets a scene of its own, of the NUMBER variant unless a
// subclass asks for another, presses buttons by calling the controller through Ui(), lets time
// pass with Run() and then reads the state of the panels. Results that should be immediate are
// checked without a Run() in between.
class LudoHud : public ::testing::Test {
protected:
    explicit LudoHud(const std::string& variant = "NUMBER")
        : scene_(variant, [](LudoSceneParts& parts) {
              // The language is static, so a choice left by an earlier test would otherwise still
              // apply here.
              LanguageHandler::currentLanguage.clear();
              parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                           GameCommon::testing::ShippedTable("ludo", "EN")};
          }) {}

    Hud& Ui() { return *scene_.Parts().ludoNumberUiManager; }
    // The receiver holds the turn count that the strip's methods work from, so tests set it there
    // before calling them.
    SocketNumberEvnetReceiver& Receiver() {
        return *scene_.Parts().managers->GetComponent<SocketNumberEvnetReceiver>();
    }
    // Advances the scene's virtual clock, so a test that covers several seconds does not wait for
    // them.
    void Run(double seconds) { scene_.Runtime().Run(seconds); }
    // A popup scales this child and not the panel itself. The panel carries the shade, which shows
    // at full size from the moment of opening.
    static float ContentScale(const engine::SceneObject* panel) {
        return panel->Child(Hud::kPopupContentChild).transform.localScale.x;
    }

    LudoSceneFixture scene_;
};

// --- popups -----------------------------------------------------------------

struct PopupCase {
    std::string name;
    // The panel and the two actions are functions of the controller because the cases are listed
    // before any scene exists; the test passes in the controller of its own scene.
    std::function<engine::SceneObject*(Hud&)> panel;
    std::function<void(Hud&)> open;
    std::function<void(Hud&)> close;
};

// LudoHud is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class PopupFlows : public LudoHud, public ::testing::WithParamInterface<PopupCase> {};

// Samples one opening and one closing. After the opening, 0.1 s finds the content part grown and
// 0.3 s finds it full. After the closing, 0.1 s finds the panel still active and 0.3 s finds it
// hidden.
TEST_P(PopupFlows, TheContentPopsInOverAQuarterSecondAndOutBeforeThePanelHides) {
    const PopupCase& c = GetParam();
    engine::SceneObject* panel = c.panel(Ui());
    ASSERT_NE(panel, nullptr);
    // If the panel were open from the start, the checks after the opening would prove nothing.
    ASSERT_FALSE(panel->ActiveSelf());

    c.open(Ui());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(panel->GetComponent<engine::ui::Image>()->IsEnabled()) << "the shade shows";
    Run(0.1);
    const float midway = ContentScale(panel);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f) << "still growing at 0.1 s";
    Run(0.2);
    EXPECT_FLOAT_EQ(ContentScale(panel), 1.0f);

    c.close(Ui());
    Run(0.1);
    // The panel must stay active while its content shrinks, otherwise the closing would not be
    // seen.
    EXPECT_TRUE(panel->ActiveSelf()) << "shrinking, not yet gone";
    EXPECT_LT(ContentScale(panel), 1.0f);
    Run(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
    // The shade is switched off as well as the panel, so both have to be set again at the next
    // opening.
    EXPECT_FALSE(panel->GetComponent<engine::ui::Image>()->IsEnabled());
}

// Settings and help each appear twice because each has two ways to close. OnClickExitSetting
// serves both, so it has to work whichever of the two panels is open.
INSTANTIATE_TEST_SUITE_P(
    Panels, PopupFlows,
    ::testing::Values(PopupCase{"Settings", [](Hud& h) { return h.settingPanel; },
                                [](Hud& h) { h.OnClickSettingBtn(); }, [](Hud& h) { h.ExitNoBtn(); }},
                      PopupCase{"SettingsByTheirClose", [](Hud& h) { return h.settingPanel; },
                                [](Hud& h) { h.OnClickSettingBtn(); }, [](Hud& h) { h.OnClickExitSetting(); }},
                      PopupCase{"Leave", [](Hud& h) { return h.leavePanel; }, [](Hud& h) { h.ExitYesBtn(); },
                                [](Hud& h) { h.LeaveNoBtn(); }},
                      PopupCase{"Help", [](Hud& h) { return h.helpPanel; }, [](Hud& h) { h.Help(); },
                                [](Hud& h) { h.HelpCloseBtn(); }},
                      PopupCase{"HelpClosedWithTheSettings", [](Hud& h) { return h.helpPanel; },
                                [](Hud& h) { h.Help(); }, [](Hud& h) { h.OnClickExitSetting(); }}),
    [](const auto& info) { return info.param.name; });

// Checked right after the call and again after 0.5 s, so that neither an immediate showing nor one
// left behind by a closing animation goes unnoticed.
TEST_F(LudoHud, ClosingAPanelThatIsClosedDoesNotFlashItUp) {
    Ui().LeaveNoBtn();
    EXPECT_FALSE(Ui().leavePanel->ActiveSelf());
    Run(0.5);
    EXPECT_FALSE(Ui().leavePanel->ActiveSelf());
}

// The second opening comes 0.1 s into the shrink, while the hiding of the panel is still to come.
// If the opening did not cancel it, the panel would vanish during the last 0.5 s.
TEST_F(LudoHud, APanelOpenedAgainWhileClosingStaysOpen) {
    Ui().OnClickSettingBtn();
    Run(0.3);
    Ui().ExitNoBtn();
    Run(0.1);
    Ui().OnClickSettingBtn();
    Run(0.5);
    EXPECT_TRUE(Ui().settingPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(ContentScale(Ui().settingPanel), 1.0f);
}

TEST_F(LudoHud, HelpOpensWithTheRulesAtTheirTop) {
    // Moves the rules as if the player had scrolled down. No time runs after Help(), so the return
    // to the top has to happen within the call.
    Ui().helpPanelContant->transform.SetAnchoredPosition({0.0f, 420.0f});
    Ui().Help();
    EXPECT_FLOAT_EQ(Ui().helpPanelContant->transform.AnchoredPosition().y, 0.0f);
}

TEST_F(LudoHud, TheVariantsRulesAreInTheHelp) {
    Run(0.1);
    const auto* rules = Ui().helpPanelContant->FindChild("Rules")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(rules->GetText(), LanguageHandler::GetDynamicTextString("Help_Content_Number"));
    // Two empty strings would also be equal, so without this a missing table entry would pass the
    // check above.
    EXPECT_FALSE(rules->GetText().empty());
}

// --- seat information panels -------------------------------------------------

struct InfoCase {
    std::string name;
    std::function<engine::SceneObject*(Hud&)> panel;
    std::function<void(Hud&)> open;
    std::function<void(Hud&)> close;
    // Only the opening time varies between the seats; the closing takes half a second for all
    // four.
    double openSeconds;
};

class InfoPanels : public LudoHud, public ::testing::WithParamInterface<InfoCase> {};

// Looks 0.05 s before and 0.05 s after the expected end, so an animation that is too fast fails as
// well as one that is too slow. The half-second closing is read at 0.45 s and 0.55 s.
TEST_P(InfoPanels, GrowInTheirTimeAndShrinkInHalfASecond) {
    const InfoCase& c = GetParam();
    engine::SceneObject* panel = c.panel(Ui());
    // These panels are hidden by a scale of 0 and not by being deactivated, so the whole test
    // reads the scale.
    ASSERT_FLOAT_EQ(panel->transform.localScale.x, 0.0f);
    c.open(Ui());
    Run(c.openSeconds - 0.05);
    EXPECT_LT(panel->transform.localScale.x, 1.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1.0f);
    c.close(Ui());
    Run(0.45);
    EXPECT_GT(panel->transform.localScale.x, 0.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(panel->transform.localScale.x, 0.0f);
}

// Green has an opening time of its own, while the other three share kInfoSeconds.
INSTANTIATE_TEST_SUITE_P(
    Seats, InfoPanels,
    ::testing::Values(InfoCase{"Green", [](Hud& h) { return h.greenInfoPanel; }, [](Hud& h) { h.GreenInfoBtn(); },
                               [](Hud& h) { h.GreenCloseBtn(); }, Hud::kGreenInfoOpenSeconds},
                      InfoCase{"Yellow", [](Hud& h) { return h.yellowInfoPanel; }, [](Hud& h) { h.YellowInfoBtn(); },
                               [](Hud& h) { h.YellowCloseBtn(); }, Hud::kInfoSeconds},
                      InfoCase{"Blue", [](Hud& h) { return h.blueInfoPanel; }, [](Hud& h) { h.BlueInfoBtn(); },
                               [](Hud& h) { h.BLueCloseBtn(); }, Hud::kInfoSeconds},
                      InfoCase{"Red", [](Hud& h) { return h.redInfoPanel; }, [](Hud& h) { h.RedInfoBtn(); },
                               [](Hud& h) { h.RedCloseBtn(); }, Hud::kInfoSeconds}),
    [](const auto& info) { return info.param.name; });

TEST_F(LudoHud, TheGreenInfoButtonOnAnOpenPanelOnlyClosesTheEmojiPanel) {
    Ui().EmojiOpen();
    Run(0.5);
    ASSERT_TRUE(Ui().emojiPanel->ActiveSelf());
    // Half size is where neither an opening nor a closing would end, so any animation started by
    // the button would show as a change from 0.5.
    Ui().greenInfoPanel->transform.localScale = {0.5f, 0.5f, 1.0f};
    Ui().GreenInfoBtn();
    Run(0.5);
    EXPECT_FLOAT_EQ(Ui().greenInfoPanel->transform.localScale.x, 0.5f);
    EXPECT_FALSE(Ui().emojiPanel->ActiveSelf());
}

// The two panels give way to each other: the test above closes the emoji panel from the green
// button, this one closes the green panel from the emoji button.
TEST_F(LudoHud, OpeningTheEmojiPanelClosesTheGreenInfoPanel) {
    Ui().GreenInfoBtn();
    Run(0.5);
    Ui().EmojiOpen();
    // Long enough for the half-second shrink of the green panel to end.
    Run(0.6);
    EXPECT_FLOAT_EQ(Ui().greenInfoPanel->transform.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(Ui().emojiPanel->transform.localScale.x, 1.0f);
    Ui().EmojiClose();
    Run(0.5);
    EXPECT_FALSE(Ui().emojiPanel->ActiveSelf());
}

// --- count-down ---------------------------------------------------------------

TEST_F(LudoHud, ACountDownOfThreeTicksEachSecondThenHandsOverToTheStartPanel) {
    Run(0.1);
    Ui().timerCountScreen->SetActive(true);
    Ui().CountDownStart(3);
    const std::string begins = LanguageHandler::GetDynamicTextString("New_Game_Begins");
    // An empty sentence would let the comparisons below pass without the translated text.
    ASSERT_FALSE(begins.empty());
    const auto text = [&] { return Ui().gameBeginMsgText->GetText(); };
    // For 3 this gives the translated sentence followed by " <color=yellow>3</color> Sec".
    const auto shows = [&](int seconds) {
        return begins + " <color=yellow>" + std::to_string(seconds) + "</color> Sec";
    };
    EXPECT_EQ(text(), shows(3));
    // Shifts the readings to the middle between ticks. They fall at 0.45, 1.45, 2.45 and 3.45 s
    // and show 3, 2, 1 and 0, so a small error in frame time cannot change them.
    Run(0.45);
    EXPECT_EQ(text(), shows(3));
    for (int seconds : {2, 1, 0}) {
        Run(1.0);
        EXPECT_EQ(text(), shows(seconds));
    }
    // At 0 the ticking is over although the screen is still up: the end of the ticks and the
    // closing of the screen are separate steps.
    EXPECT_FALSE(Ui().IsCountDownTicking());
    EXPECT_FLOAT_EQ(Ui().timerCountScreen->transform.localScale.x, 1.0f) << "waits half a second at 0";
    // Now 4.05 s after the start. The count reached 0 at 3 s and waited until 3.5 s, so the screen
    // has had time to close.
    Run(0.6);
    EXPECT_FLOAT_EQ(Ui().timerCountScreen->transform.localScale.x, 0.0f);
    // The start panel has only begun to grow here; the next second lets it reach full size.
    EXPECT_LT(Ui().startPanel->transform.localScale.x, 0.5f) << "the start panel follows";
    Run(1.0);
    EXPECT_FLOAT_EQ(Ui().startPanel->transform.localScale.x, 1.0f);
    // A tick still running would take the text to -1 within these three seconds.
    Run(3.0);
    EXPECT_EQ(text(), shows(0)) << "no tick after the end";
}

struct CountCase {
    std::string name;
    int start;
};

class CountDownsThatDoNotRun : public LudoHud, public ::testing::WithParamInterface<CountCase> {};

// A start of 0 or less is shown as it is, but no tick begins. The closing of the screen and the
// start panel belong to the end of a ticking count, so neither happens.
TEST_P(CountDownsThatDoNotRun, ShowTheirValueAndNeitherTickNorEnd) {
    Ui().CountDownStart(GetParam().start);
    EXPECT_FALSE(Ui().IsCountDownTicking());
    Run(3.0);
    // Searches for the coloured number alone, so -2 has to appear with its sign and is not raised
    // to 0.
    EXPECT_NE(Ui().gameBeginMsgText->GetText().find("<color=yellow>" + std::to_string(GetParam().start) + "</color>"),
              std::string::npos);
    EXPECT_FLOAT_EQ(Ui().timerCountScreen->transform.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(Ui().startPanel->transform.localScale.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, CountDownsThatDoNotRun,
                         ::testing::Values(CountCase{"Zero", 0}, CountCase{"Negative", -2}),
                         [](const auto& info) { return info.param.name; });

// Two ticks take 5 to 3, and the stop has to keep both the text and waitingTimer there for the
// five seconds that follow.
TEST_F(LudoHud, TheTurnStartStopsTheTicks) {
    Ui().CountDownStart(5);
    Run(2.0);
    Ui().StopDecreaseCounter();
    const std::string shown = Ui().gameBeginMsgText->GetText();
    Run(5.0);
    EXPECT_EQ(Ui().gameBeginMsgText->GetText(), shown);
    EXPECT_EQ(Ui().waitingTimer, 3);
}

// The count of 1 reaches 0 after one second, and at 1.1 s the half-second wait before the closing
// is still running. If the new count did not cancel it, the screen would close at 1.5 s, inside
// the next Run.
TEST_F(LudoHud, ACountDownRestartedDuringItsEndKeepsTheScreen) {
    Ui().CountDownStart(1);
    Run(1.1);
    ASSERT_EQ(Ui().waitingTimer, 0);
    Ui().CountDownStart(4);
    Run(1.0);
    EXPECT_FLOAT_EQ(Ui().timerCountScreen->transform.localScale.x, 1.0f);
    // The new count has ticked once, from 4 to 3, so the old count adds no tick of its own.
    EXPECT_EQ(Ui().waitingTimer, 3);
}

// --- number strip -------------------------------------------------------------

const std::vector<int> kTwentyFour = {5, 2, 6, 2, 1, 5, 3, 4, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3};

// Tests of the two card lists: numberListObjects for the sliding strip and viewMoreListObjects for
// the grid. Both hold one card per number under the same index, so most checks look at the pair.
class NumberStrip : public LudoHud {
protected:
    // `used` becomes the receiver's turn count and is set before the cards are made. Later calls
    // take from it which card to dim, light or give back.
    void Deal(const std::vector<int>& numbers, int used) {
        Receiver().userTurnCount = used;
        Ui().NumberGeneration(numbers);
    }
    // The number stands on the card's first child, apart from the background picture.
    static std::string LabelOf(engine::ui::Image* card) {
        return card->Object().Child(0).GetComponent<engine::ui::Text>()->GetText();
    }
    // Label and background have separate colours, so a dimmed card needs both alphas checked.
    static float LabelAlpha(engine::ui::Image* card) {
        return card->Object().Child(0).GetComponent<engine::ui::Text>()->GetColor().a;
    }
    // Lit and Plain compare the background picture and not the alpha, so a used card can be dimmed
    // and still count as Plain.
    bool Lit(engine::ui::Image* card) { return card->GetPicture() == Ui().highLightImage; }
    bool Plain(engine::ui::Image* card) { return card->GetPicture() == Ui().normalImageForNumbersBG; }
};

TEST_F(NumberStrip, EachNumberHasACardInBothListsInOrderWithItsName) {
    Deal(kTwentyFour, 0);
    ASSERT_EQ(Ui().numberListObjects.size(), kTwentyFour.size());
    ASSERT_EQ(Ui().viewMoreListObjects.size(), kTwentyFour.size());
    for (std::size_t i = 0; i < kTwentyFour.size(); ++i) {
        for (engine::ui::Image* card : {Ui().numberListObjects[i], Ui().viewMoreListObjects[i]}) {
            // The object's name is the card's index, while its label is the number dealt. Card 2
            // is named "2" and shows 6.
            EXPECT_EQ(card->Object().Name(), std::to_string(i));
            EXPECT_EQ(LabelOf(card), std::to_string(kTwentyFour[i]));
            EXPECT_TRUE(Plain(card));
        }
    }
    // The parents must hold nothing but the cards, so a template left among them would be counted
    // here.
    EXPECT_EQ(Ui().perFabParent->ChildCount(), kTwentyFour.size());
    EXPECT_EQ(Ui().perFabParents->ChildCount(), kTwentyFour.size());
}

// The height is 120 for the first row and 110 for each further one, with the count rounded up to
// rows of eight. Nine cards need two rows, 120 + 110 = 230, and 25 need four, 120 + 3 * 110 = 450.
// An empty deal keeps the height of one row.
TEST_F(NumberStrip, ContainerHeightIsRowsOfEight) {
    struct Case {
        std::size_t count;
        float height;
    };
    for (const Case c :
         {Case{0, 120.0f}, Case{1, 120.0f}, Case{8, 120.0f}, Case{9, 230.0f}, Case{24, 340.0f}, Case{25, 450.0f}}) {
        SCOPED_TRACE(c.count);
        // All the cases use the same scene, so the height has to be worked out anew on each deal.
        Deal(std::vector<int>(c.count, 3), 0);
        EXPECT_FLOAT_EQ(Ui().perFabParent->transform.rectSize.y, c.height);
        EXPECT_EQ(Ui().numberListObjects.size(), c.count);
    }
}

TEST_F(NumberStrip, ARebuildReplacesTheCardsOfTheEarlierDeal) {
    Deal(kTwentyFour, 0);
    Deal({4, 4, 4}, 0);
    // The child counts are read after a little scene time, so the test does not demand that the
    // old cards leave their parents within the call itself.
    Run(0.1);
    EXPECT_EQ(Ui().numberListObjects.size(), 3u);
    EXPECT_EQ(Ui().perFabParent->ChildCount(), 3u);
    EXPECT_EQ(Ui().perFabParents->ChildCount(), 3u);
}

// With a turn count of 3, cards 0, 1 and 2 are used and card 3 is the next to play. Dimming and
// sliding are separate calls, and a rejoin needs both.
TEST_F(NumberStrip, ARejoinAfterThreeTurnsDimsTheUsedCardsAndSlidesTheStrip) {
    Deal(kTwentyFour, 3);
    Ui().DisablePreviousNumbersWhenReconnect();
    Ui().SlideStripTo(3);
    Run(0.6);
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        const float expected = k < 3 ? Hud::kUsedAlpha : 1.0f;
        for (engine::ui::Image* card : {Ui().numberListObjects[k], Ui().viewMoreListObjects[k]}) {
            EXPECT_FLOAT_EQ(card->GetColor().a, expected);
            EXPECT_FLOAT_EQ(LabelAlpha(card), expected);
        }
    }
    // Three cards to the left at 115 units each.
    EXPECT_FLOAT_EQ(Ui().viewPort->transform.AnchoredPosition().x, -345.0f);
}

// The steps run one after another on the same deal, so each starts from the highlights left by the
// one before.
TEST_F(NumberStrip, TheHighlightFollowsTheTurnCountAndAnotherSeatsTurnClearsIt) {
    Deal(kTwentyFour, 0);
    struct Step {
        int turnCount;
        std::function<void(Hud&)> act;
        // Strip and grid have lists of their own because they differ when the count moves on by
        // itself: the grid clears its earlier card, the strip does not. After DisableMyBox both
        // start with nothing lit.
        std::vector<int> litStrip;
        std::vector<int> litMore;
    };
    const Step steps[] = {
        {0, [](Hud& h) { h.HighlightCurrentMoveNumber(); }, {0}, {0}},
        {1, [](Hud& h) { h.HighlightCurrentMoveNumber(); }, {0, 1}, {1}},  // the strip's last card stays lit
        {1, [](Hud& h) { h.DisableMyBox(); }, {}, {}},
        {5, [](Hud& h) { h.HighlightCurrentMoveNumber(); }, {5}, {5}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.turnCount);
        Receiver().userTurnCount = step.turnCount;
        step.act(Ui());
        // Goes through all 24 cards, so a highlight left on any other card fails too.
        for (int k = 0; k < 24; ++k) {
            const bool strip = std::find(step.litStrip.begin(), step.litStrip.end(), k) != step.litStrip.end();
            const bool more = std::find(step.litMore.begin(), step.litMore.end(), k) != step.litMore.end();
            EXPECT_EQ(Lit(Ui().numberListObjects[k]), strip) << k;
            EXPECT_EQ(Lit(Ui().viewMoreListObjects[k]), more) << k;
        }
    }
}

// The turn count in the message is the index of the card just played. Playing card 2 brings card 3
// to the front, so the strip ends three card steps to the left.
TEST_F(NumberStrip, APlayedNumberIsDimmedAndTheStripSlidesOneCard) {
    Deal(kTwentyFour, 0);
    Receiver().userTurnCount = 2;
    Ui().HighlightCurrentMoveNumber();
    UserTimeStart played;
    played.data.userTurnCount = 2;
    Ui().NumberAnimation(played);
    engine::ui::Image* strip = Ui().numberListObjects[2];
    engine::ui::Image* more = Ui().viewMoreListObjects[2];
    // Early enough to tell what changes at once from what fades: the two backgrounds and the
    // grid's label are already dimmed, while the strip's label has hardly begun.
    Run(0.05);
    EXPECT_TRUE(Plain(strip));
    EXPECT_TRUE(Plain(more));
    EXPECT_FLOAT_EQ(strip->GetColor().a, Hud::kUsedAlpha);
    EXPECT_FLOAT_EQ(more->GetColor().a, Hud::kUsedAlpha);
    EXPECT_FLOAT_EQ(LabelAlpha(more), Hud::kUsedAlpha) << "the grid's label at once";
    EXPECT_GT(LabelAlpha(strip), 0.9f) << "the strip's label fades over a second";
    // Together with the 0.05 s above this passes the end of the one-second fade.
    Run(1.0);
    EXPECT_FLOAT_EQ(LabelAlpha(strip), Hud::kUsedAlpha);
    EXPECT_FLOAT_EQ(Ui().viewPort->transform.AnchoredPosition().x, -3.0f * Hud::kCardStep);
}

TEST_F(NumberStrip, AnExtraTurnGivesTheCardBack) {
    struct Case {
        std::string name;
        int turnCount;
        // The two calls count differently. With a turn count of 4, the live one gives back card 3,
        // the one before the count, and the rejoin gives back card 4 itself.
        int restored;
        std::function<void(Hud&)> act;
    };
    const Case cases[] = {
        {"Live", 4, 3, [](Hud& h) { h.NormalExtraMoveNumber(); }},
        {"Rejoin", 4, 4, [](Hud& h) { h.NormalExtraMoveNumberReconnect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dealt again for each case, so both start with cards 0 to 5 dimmed and a card given back
        // by the first case does not carry over.
        Deal(kTwentyFour, 6);
        Ui().DisablePreviousNumbersWhenReconnect();
        Run(0.3);
        Receiver().userTurnCount = c.turnCount;
        c.act(Ui());
        Run(0.3);
        // Looks at all six used cards, because giving back a neighbour as well would also be
        // wrong.
        for (int k = 0; k < 6; ++k) {
            const float expected = k == c.restored ? 1.0f : Hud::kUsedAlpha;
            EXPECT_FLOAT_EQ(Ui().numberListObjects[k]->GetColor().a, expected) << k;
            EXPECT_FLOAT_EQ(Ui().viewMoreListObjects[k]->GetColor().a, expected) << k;
        }
    }
}

// Two cards have the indices 0 and 1. The values tried are one below the range, the first one past
// its end, and one far beyond it; lighting, dimming and giving back must ignore each of them.
TEST_F(NumberStrip, CardIndicesOutsideTheListsChangeNothing) {
    Deal({3, 4}, 0);
    const auto untouched = [&] {
        for (auto* card : Ui().numberListObjects) {
            EXPECT_TRUE(Plain(card));
            EXPECT_FLOAT_EQ(card->GetColor().a, 1.0f);
        }
    };
    for (int k : {-1, 2, 99}) {
        SCOPED_TRACE(k);
        Receiver().userTurnCount = k;
        Ui().HighlightCurrentMoveNumber();
        Ui().DisableTakenMoveNumber(k);
        Ui().NormalExtraMoveNumberReconnect();
        // Gives a delayed colour change the time to show before the cards are compared.
        Run(0.3);
        untouched();
    }
}

// Six cards fit in the window and the others are deactivated. The window follows the slide: at
// position 10 it shows cards 10 to 15.
TEST_F(NumberStrip, OnlyTheCardsInsideTheWindowShow) {
    Deal(kTwentyFour, 0);
    Run(0.1);
    const auto shown = [&] {
        std::vector<int> indices;
        for (int k = 0; k < 24; ++k) {
            if (Ui().numberListObjects[k]->Object().ActiveSelf())
                indices.push_back(k);
        }
        return indices;
    };
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Ui().SlideStripTo(10);
    Run(0.6);
    EXPECT_EQ(shown(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

// No time runs between the calls and the checks, so each button has to switch both views at once
// and never leave the two showing together.
TEST_F(NumberStrip, TheViewButtonsSwapTheStripAndTheGrid) {
    ASSERT_TRUE(Ui().smallViewPart->ActiveSelf());
    ASSERT_FALSE(Ui().bigViewPart->ActiveSelf());
    Ui().SmallToBig();
    EXPECT_FALSE(Ui().smallViewPart->ActiveSelf());
    EXPECT_TRUE(Ui().bigViewPart->ActiveSelf());
    Ui().BigToSmall();
    EXPECT_TRUE(Ui().smallViewPart->ActiveSelf());
    EXPECT_FALSE(Ui().bigViewPart->ActiveSelf());
}

// --- invitation, sign-up, reconnection, result reset ---------------------------

TEST_F(LudoHud, APrivateTablesInvitationShowsItsCodeOverEverythingButTheBackButton) {
    SignUpResponceClass::PrivateTableInfo info;
    info.code = "482913";
    info.message = "Join my Ludo table with the code 482913";
    // The table data is complete here, so only the false flag keeps the panel closed.
    Ui().InviteFrdPanelDataSet(false, info);
    EXPECT_FALSE(Ui().inviteFrdPanel->ActiveSelf()) << "a public table has no invitation";

    Ui().InviteFrdPanelDataSet(true, info);
    EXPECT_TRUE(Ui().inviteFrdPanel->ActiveSelf());
    EXPECT_EQ(Ui().tableCodeText->GetText(), "482913");
    // The canvas of the back button is raised while the invitation is open, which leaves the
    // button within reach. The close below has to restore the normal order.
    EXPECT_EQ(Ui().backBtnCanvas->SortingOrder(), Hud::kBackButtonOverInvite);
    Run(0.3);
    EXPECT_FLOAT_EQ(ContentScale(Ui().inviteFrdPanel), 1.0f);

    auto& device = engine::platform::DeviceServices::Current();
    // The device services are reached through a shared accessor, so the clipboard is emptied
    // first; text from an earlier copy could otherwise pass for the result of CopyText.
    device.SetClipboardText("");
    Ui().CopyText();
    EXPECT_EQ(device.ClipboardText(), "482913");
    Ui().NativeShare();
    EXPECT_EQ(device.ClipboardText(), info.message) << "the desktop's share sheet is the clipboard";

    Ui().InviteFrdPopupForcefullyClosed();
    EXPECT_FALSE(Ui().inviteFrdPanel->ActiveSelf()) << "closed at once";
    // The forced close skips the shrink but must still leave the content at scale 0, as a normal
    // closing does.
    EXPECT_FLOAT_EQ(ContentScale(Ui().inviteFrdPanel), 0.0f);
    EXPECT_EQ(Ui().backBtnCanvas->SortingOrder(), Hud::kBackButtonNormal);
}

TEST_F(LudoHud, TheReconnectionOverlayShowsBothPanelsAndTurnsWhileShown) {
    Ui().ReconntionAnimation();
    EXPECT_TRUE(Ui().reconnationPanel->ActiveSelf());
    EXPECT_TRUE(Ui().FTUEReconnationPanel->ActiveSelf());
    ASSERT_NE(Ui().reconnationAnimator, nullptr);
    EXPECT_TRUE(Ui().reconnationAnimator->IsActiveAndEnabled());
    // The rotation is compared with its own earlier value, so the test depends on neither the
    // speed nor the direction of the turning.
    const float before = Ui().reconnationAnimator->Object().transform.rotation;
    Run(0.5);
    EXPECT_NE(Ui().reconnationAnimator->Object().transform.rotation, before);
    Ui().StopReconntionAnimation();
    EXPECT_FALSE(Ui().reconnationPanel->ActiveSelf());
    EXPECT_FALSE(Ui().FTUEReconnationPanel->ActiveSelf());
    // The animator component itself is disabled, apart from the panels being hidden.
    EXPECT_FALSE(Ui().reconnationAnimator->IsEnabled());
}

// Without a connection SendSignUp has to leave the popup open, so the player can try again. Once
// connected it hides the popup and shows the reconnection panel in its place.
TEST_F(LudoHud, SignUpWaitsForTheConnection) {
    Ui().SignUpPopup->SetActive(true);
    // Both panels are set by hand, so each change seen below comes from SendSignUp.
    Ui().reconnationPanel->SetActive(false);
    Ui().socketConnection->socketState = SocketConnection::SocketState::Close;
    Ui().SendSignUp();
    EXPECT_TRUE(Ui().SignUpPopup->ActiveSelf()) << "not connected: the popup stays";
    EXPECT_FALSE(Ui().reconnationPanel->ActiveSelf());

    Ui().socketConnection->socketState = SocketConnection::SocketState::Connect;
    Ui().SendSignUp();
    EXPECT_FALSE(Ui().SignUpPopup->ActiveSelf());
    EXPECT_TRUE(Ui().reconnationPanel->ActiveSelf());
}

TEST_F(LudoHud, LeavingTheResultScreenForgetsTheTableAndStopsOnlyTheConnection) {
    // Gives the handler a table to forget; an id that was empty from the start would make the next
    // check pass by itself.
    Ui().ludoNumbersAcknowledgementHandler->tableId = "ludo-7";
    Ui().SocketResetOnResultScreen();
    EXPECT_TRUE(Ui().ludoNumbersAcknowledgementHandler->tableId.empty());
    // Only the component is disabled. Deactivating its object would stop the HUD too, since both
    // sit on the same one.
    EXPECT_FALSE(Ui().socketConnection->IsEnabled());
    EXPECT_TRUE(Ui().IsActiveAndEnabled()) << "the HUD shares the connection's object and stays";
    EXPECT_FALSE(Ui().reconnationPanel->ActiveSelf());
}

// No HUD method is called and no time runs, so the flag has to be set by the time the scene is
// built.
TEST_F(LudoHud, TheScreenStaysAwakeDuringTheScene) {
    EXPECT_TRUE(engine::platform::DeviceServices::Current().KeepAwake());
}

// GoogleTest builds a fixture without arguments, so another variant needs a subclass that passes
// its name on.
class ClassicHud : public LudoHud {
protected:
    ClassicHud() : LudoHud("CLASSIC") {}
};

// In this variant the help takes its text from another key, and the whole number view stays
// inactive because no numbers are dealt ahead.
TEST_F(ClassicHud, TheHelpCarriesTheClassicRulesAndNoStrip) {
    Run(0.1);
    const auto* rules = Ui().helpPanelContant->FindChild("Rules")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(rules->GetText(), LanguageHandler::GetDynamicTextString("Help_Content_Classic"));
    EXPECT_FALSE(Ui().numberView->ActiveSelf());
}

}  // namespace
}  // namespace LudoClassic::testing
