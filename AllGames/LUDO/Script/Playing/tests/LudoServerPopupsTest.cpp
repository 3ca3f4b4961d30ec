// The server's toasts, common popups and alerts as the receiver hands them
// over, and the waiting-for-players toast; on the virtual clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberServerPopups.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using nlohmann::json;

// Each test gets its own NUMBER scene, already run for half a second. A popup is up as soon as
// Push returns, while tweens, toast timers and some button actions need Run or Step before their
// result can be read.
class ServerPopups : public ::testing::Test {
protected:
    // The connection's start-up (its first attempt and heartbeat) is over before a push arrives.
    ServerPopups() : scene_("NUMBER") { Run(0.5); }

    LudoSceneParts& Parts() { return scene_.Parts(); }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    LudoNumberServerPopups& Popups() { return *Parts().ludoNumberServerPopups; }
    GameManager& Game() { return *Parts().managers->GetComponent<GameManager>(); }
    SocketNumberEvnetReceiver& Receiver() { return *Parts().managers->GetComponent<SocketNumberEvnetReceiver>(); }

    // Wraps the data in the {"en", "data"} envelope and hands it to the receiver as text, so
    // parsing is part of what each test goes through.
    void Push(const std::string& event, const json& data) {
        Receiver().ReciveData(json{{"en", event}, {"data", data}}.dump());
    }
    void Language(Langauge language) { Parts().languageHandler->selectLanguage = language; }
    // Runs whole frames until at least `seconds` have passed.
    void Run(double seconds) { Runtime().Run(seconds); }

    // Holds both languages' texts but no button fields. Keys in `extra` replace those of the base,
    // so {"message", "first"} leaves the French message as it is.
    static json Popup(const std::string& type, const json& extra = json::object()) {
        json data = {{"popupType", type},
                     {"title", "Table full"},
                     {"frTitle", "Table pleine"},
                     {"message", "Try again"},
                     {"frMessage", "Réessayez"}};
        data.update(extra);
        return data;
    }

    // Takes the parents into account, so a widget inside a closed popup counts as not shown even
    // if its own flag is on.
    bool Shown(const engine::SceneObject* object) const { return object->ActiveInHierarchy(); }
    engine::ui::Button& Button(std::size_t k) { return *Popups().serverCommonPopupButtons[k]; }
    std::string Label(std::size_t k) { return Popups().serverCommonPopupButtonsText[k]->GetText(); }
    // Two calls can be pending, the next ping and the reconnect check. Either one counts as
    // running, so false means that neither is left.
    bool HeartBeatRunning() {
        HeartBeatManager& beat = *Popups().heartBeat;
        return beat.IsCallPending("sendPing") || beat.IsCallPending("CloseAndReConnectCheck");
    }

    LudoSceneFixture scene_;
};

struct KindCase {
    std::string popupType;
    bool top;
    bool centre;
    bool common;
};

class ServerPopupKinds : public ServerPopups, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ServerPopupKinds, EachKindShowsOnItsOwnSurfaceAndClosesTheSettings) {
    const KindCase& c = GetParam();
    LudoNumberUiManager& hud = *Parts().ludoNumberUiManager;
    hud.settingPanel->SetActive(true);
    Push("SHOW_POPUP",
         Popup(c.popupType, {{"buttonCounts", 1}, {"button_text", {"Ok"}}, {"button_methods", {"PopupClose"}}}));
    // Past the growing in of each surface and far from a toast's end, which comes after more than
    // six seconds.
    Run(0.6);
    EXPECT_EQ(Shown(Popups().serverTopToast), c.top);
    EXPECT_EQ(Shown(Popups().serverCenterToast), c.centre);
    EXPECT_EQ(Shown(Popups().serverCommonPopup), c.common);
    if (c.top) {
        EXPECT_EQ(Popups().serverTopToastText->GetText(), "Try again");
    }
    if (c.centre) {
        EXPECT_EQ(Popups().serverCenterToastText->GetText(), "Try again");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ServerPopupKinds,
    ::testing::Values(KindCase{"topToastPopup", true, false, false}, KindCase{"toastPopup", false, true, false},
                      KindCase{"commonPopup", false, false, true}, KindCase{"bannerPopup", false, false, false},
                      KindCase{"", false, false, false}),
    [](const auto& info) { return info.param.popupType.empty() ? std::string("NoType") : info.param.popupType; });

// Seconds from the push until the toast is hidden: 0.3 + 6.5 + 0.3 = 7.1 for the top toast, 0.4 +
// 6.0 + 0.2 = 6.6 for the centre one.
struct ToastTimes {
    std::string popupType;
    double goneAfter;  // in, stay, out
};

class ServerToastTimes : public ServerPopups, public ::testing::WithParamInterface<ToastTimes> {
protected:
    engine::SceneObject* Toast() {
        return GetParam().popupType == "topToastPopup" ? Popups().serverTopToast : Popups().serverCenterToast;
    }
};

TEST_P(ServerToastTimes, AToastGrowsStaysAndIsGoneAtItsTime) {
    Push("SHOW_POPUP", Popup(GetParam().popupType));
    ASSERT_TRUE(Shown(Toast()));
    // The toast is active from the push on but starts at scale 0, so Shown is true before there is
    // anything to see.
    EXPECT_FLOAT_EQ(Toast()->transform.localScale.x, 0.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(Toast()->transform.localScale.x, 1.0f);
    // Lands 0.1 s before the end, and the next run 0.1 s after it: for the top toast 1.0 + 6.0 =
    // 7.0 shown, 7.2 gone.
    Run(GetParam().goneAfter - 1.0 - 0.1);
    EXPECT_TRUE(Shown(Toast()));
    Run(0.2);
    EXPECT_FALSE(Shown(Toast()));
}

// The second toast must restart the wait. For the top toast the first would end at 7.1 s; the
// second, pushed at 3.0, must still be there at 10.0 and gone at 10.2.
TEST_P(ServerToastTimes, ANewerToastIsNotCutShortByTheEarlierOnesTimer) {
    Push("SHOW_POPUP", Popup(GetParam().popupType, {{"message", "first"}}));
    Run(3.0);
    Push("SHOW_POPUP", Popup(GetParam().popupType, {{"message", "second"}}));
    Run(GetParam().goneAfter - 0.1);
    EXPECT_TRUE(Shown(Toast()));
    Run(0.2);
    EXPECT_FALSE(Shown(Toast()));
}

// At a quarter of the speed, 7.2 s are only 1.8 s of game time, so a wait on scaled time would
// leave the toast on screen.
TEST_P(ServerToastTimes, TheWaitCountsRealTimeNotTheGamesTimeScale) {
    Runtime().GetTime().SetTimeScale(0.25);
    Push("SHOW_POPUP", Popup(GetParam().popupType));
    Run(GetParam().goneAfter + 0.1);
    EXPECT_FALSE(Shown(Toast()));
}

INSTANTIATE_TEST_SUITE_P(Toasts, ServerToastTimes,
                         ::testing::Values(ToastTimes{"topToastPopup", 0.3 + 6.5 + 0.3},
                                           ToastTimes{"toastPopup", 0.4 + 6.0 + 0.2}),
                         [](const auto& info) { return info.param.popupType; });

// labels, sprites and xs run in parallel, one entry per shown button; the length of labels is the
// number of buttons expected.
struct ButtonCase {
    std::string name;
    Langauge language;
    json popup;
    std::vector<std::string> labels;   // of the shown buttons
    std::vector<std::string> sprites;  // "red" or "green", per shown button
    std::vector<float> xs;             // their x positions
    std::string title;
};

class CommonPopupButtons : public ServerPopups, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CommonPopupButtons, LabelsSpritesAndPlacesFollowTheServer) {
    const ButtonCase& c = GetParam();
    Language(c.language);
    Push("SHOW_POPUP", c.popup);
    Run(0.6);
    ASSERT_TRUE(Shown(Popups().serverCommonPopup));
    EXPECT_FLOAT_EQ(Popups().serverCommonPopupContent->transform.localScale.x, 1.0f);
    EXPECT_EQ(Popups().serverCommonPopupTitle->GetText(), c.title);
    // Goes over all the popup's buttons, not just the expected ones, so a button left showing
    // beyond the labels is caught.
    for (std::size_t k = 0; k < Popups().serverCommonPopupButtons.size(); ++k) {
        const bool shown = k < c.labels.size();
        ASSERT_EQ(Shown(&Button(k).Object()), shown) << k;
        if (!shown)
            continue;
        EXPECT_EQ(Label(k), c.labels[k]);
        EXPECT_EQ(Button(k).TargetImage()->GetPicture(), c.sprites[k] == "red" ? Popups().RedBtn : Popups().greenBtn);
        EXPECT_FLOAT_EQ(Button(k).Object().transform.AnchoredPosition().x, c.xs[k]);
        EXPECT_FLOAT_EQ(Button(k).Object().transform.AnchoredPosition().y, LudoNumberServerPopups::kButtonRowY);
    }
}

// Two buttons without colours, the base for the cases below. The button arrays are parallel: "Yes"
// is the second label and goes with "Battle". In nlohmann's braces a list of key and value pairs
// becomes an object, a list of plain strings an array.
const json kTwo = {{"popupType", "commonPopup"},
                   {"title", "Rematch?"},
                   {"frTitle", "Revanche ?"},
                   {"buttonCounts", 2},
                   {"button_text", {"No", "Yes"}},
                   {"frButton_text", {"Non", "Oui"}},
                   {"button_methods", {"CloseGenericPopup", "Battle"}}};

// Takes the base by value, so kTwo stays as it is. update replaces a whole value and does not
// merge arrays: a new button_text drops both old labels.
json With(json base, const json& extra) {
    base.update(extra);
    return base;
}

// Lowering buttonCounts to 1 leaves both labels of kTwo in place, and only the first is used,
// centred at x 0. A colour name that is neither red nor green leaves the single button red. The
// language value 7 is neither EN nor FR: the title comes out empty, the labels stay English.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CommonPopupButtons,
    ::testing::Values(
        ButtonCase{"TwoWithoutColoursAreRedThenGreen",
                   Langauge::EN,
                   kTwo,
                   {"No", "Yes"},
                   {"red", "green"},
                   {-150.0f, 150.0f},
                   "Rematch?"},
        ButtonCase{"TwoWithColoursTakeThem",
                   Langauge::EN,
                   With(kTwo, {{"button_color", {"green", "red"}}}),
                   {"No", "Yes"},
                   {"green", "red"},
                   {-150.0f, 150.0f},
                   "Rematch?"},
        ButtonCase{"FrenchLabelsAndTitle",
                   Langauge::FR,
                   kTwo,
                   {"Non", "Oui"},
                   {"red", "green"},
                   {-150.0f, 150.0f},
                   "Revanche ?"},
        ButtonCase{"FrenchWithoutFrenchLabelsKeepsTheEnglishOnes",
                   Langauge::FR,
                   With(kTwo, {{"frButton_text", json::array()}}),
                   {"No", "Yes"},
                   {"red", "green"},
                   {-150.0f, 150.0f},
                   "Revanche ?"},
        ButtonCase{"AnotherLanguageGivesEmptyTextsAndEnglishLabels",
                   static_cast<Langauge>(7),
                   kTwo,
                   {"No", "Yes"},
                   {"red", "green"},
                   {-150.0f, 150.0f},
                   ""},
        ButtonCase{"OneIsCentredAndRed",
                   Langauge::EN,
                   With(kTwo, {{"buttonCounts", 1}, {"button_methods", {"PopupClose"}}}),
                   {"No"},
                   {"red"},
                   {0.0f},
                   "Rematch?"},
        ButtonCase{"OneWithAnUnknownColourKeepsItsSprite",
                   Langauge::EN,
                   With(kTwo, {{"buttonCounts", 1}, {"button_color", {"purple"}}, {"button_methods", {"PopupClose"}}}),
                   {"No"},
                   {"red"},
                   {0.0f},
                   "Rematch?"},
        ButtonCase{"NoneShowsOnlyTheTexts", Langauge::EN, With(kTwo, {{"buttonCounts", 0}}), {}, {}, {}, "Rematch?"}),
    [](const auto& info) { return info.param.name; });

// Showing OkBtn already ends play: the state goes to idel and the heartbeat stops before any
// click. Only the click leads to the quit request.
TEST_F(ServerPopups, TheOkButtonStopsTheGameWhenShownAndLeavesWhenClicked) {
    Game().gameState = GameState::playing;
    Popups().heartBeat->CallSendPingInvoke();
    Popups().heartBeat->StartCheckAndReconnectFunction();
    // Makes sure that something was pending, or the check after the push would hold for no reason.
    ASSERT_TRUE(HeartBeatRunning());
    Push("SHOW_POPUP", With(kTwo, {{"buttonCounts", 1}, {"button_text", {"OK"}}, {"button_methods", {"OkBtn"}}}));
    EXPECT_EQ(Game().gameState, GameState::idel);
    EXPECT_FALSE(HeartBeatRunning());
    EXPECT_FALSE(Runtime().QuitRequested());
    Button(0).Click();
    Runtime().Step();
    EXPECT_TRUE(Runtime().QuitRequested());
}

TEST_F(ServerPopups, PopupCloseClosesThePopupOnly) {
    Game().gameState = GameState::playing;
    Push("SHOW_POPUP", With(kTwo, {{"buttonCounts", 1}, {"button_methods", {"PopupClose"}}}));
    ASSERT_TRUE(Shown(Popups().serverCommonPopup));
    // PopupClose takes effect within the click, without a Step, unlike CloseGenericPopup in the
    // next test.
    Button(0).Click();
    EXPECT_FALSE(Shown(Popups().serverCommonPopup));
    EXPECT_EQ(Game().gameState, GameState::playing);
    EXPECT_FALSE(Runtime().QuitRequested());
}

TEST_F(ServerPopups, ANamedActionRunsOnTheNextFrameAndAnUnknownOneDoesNothing) {
    Push("SHOW_POPUP", With(kTwo, {{"button_methods", {"CloseGenericPopup", "NoSuchMethod"}}}));
    Button(1).Click();
    Run(0.1);
    EXPECT_TRUE(Shown(Popups().serverCommonPopup));
    Button(0).Click();
    EXPECT_TRUE(Shown(Popups().serverCommonPopup)) << "the action waits for the next frame";
    Runtime().Step();
    EXPECT_FALSE(Shown(Popups().serverCommonPopup));
}

TEST_F(ServerPopups, ANewPopupReplacesTheButtonsOfTheShownOne) {
    // Both buttons of the first popup would close it, so if the action of button 0 outlived the
    // second push, the click below would hide the popup.
    Push("SHOW_POPUP", With(kTwo, {{"button_methods", {"CloseGenericPopup", "CloseGenericPopup"}}}));
    Push("SHOW_POPUP", With(kTwo, {{"buttonCounts", 1}, {"button_text", {"Later"}}, {"button_methods", {"Nothing"}}}));
    EXPECT_FALSE(Shown(&Button(1).Object()));
    Button(0).Click();
    Run(0.1);
    EXPECT_TRUE(Shown(Popups().serverCommonPopup)) << "the first popup's action is gone";
    EXPECT_EQ(Label(0), "Later");
}

TEST_F(ServerPopups, RedirectToPlatformLeavesAndShowsNothing) {
    Push("SHOW_POPUP", With(kTwo, {{"isRedirectToPlatform", true}}));
    EXPECT_FALSE(Shown(Popups().serverCommonPopup));
    EXPECT_TRUE(Runtime().QuitRequested());
}

TEST_F(ServerPopups, AMalformedPopupIsDroppedWithEverythingAsItWas) {
    LudoNumberUiManager& hud = *Parts().ludoNumberUiManager;
    // A good popup comes first, so that there are texts, buttons and a state that a bad one could
    // spoil.
    Push("SHOW_POPUP", With(kTwo, {{"title", "Kept"}}));
    Run(0.6);
    hud.settingPanel->SetActive(true);
    Game().gameState = GameState::playing;
    // Each entry breaks one thing: an array shorter than buttonCounts, a count of three or -1, a
    // count that is text, or data that is no object. Entries beyond the count are no fault, as the
    // one-button cases above show.
    const json faults[] = {
        With(kTwo, {{"button_text", {"Only one"}}}),
        With(kTwo, {{"button_methods", {"CloseGenericPopup"}}}),
        With(kTwo, {{"button_color", {"red"}}}),
        With(kTwo, {{"buttonCounts", 3}, {"button_text", {"a", "b", "c"}}, {"button_methods", {"a", "b", "c"}}}),
        With(kTwo, {{"buttonCounts", -1}}),
        With(kTwo, {{"buttonCounts", 1}, {"button_methods", json::array()}}),
        With(kTwo, {{"buttonCounts", "two"}}),
        json("not an object"),
    };
    for (const json& fault : faults) {
        Push("SHOW_POPUP", fault);
        Run(0.1);
        // The object entries carry kTwo's title "Rematch?", so a popup applied before it was fully
        // checked would show up here.
        EXPECT_EQ(Popups().serverCommonPopupTitle->GetText(), "Kept") << fault.dump();
        EXPECT_EQ(Label(0), "No") << fault.dump();
        EXPECT_EQ(Label(1), "Yes") << fault.dump();
        EXPECT_TRUE(Shown(&Button(1).Object())) << fault.dump();
        EXPECT_TRUE(hud.settingPanel->ActiveSelf()) << fault.dump();
        EXPECT_EQ(Game().gameState, GameState::playing) << fault.dump();
    }
}

struct AlertCase {
    std::string name;
    Langauge language;
    std::string text;
};

class ServerAlert : public ServerPopups, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(ServerAlert, AnAlertEndsPlayForThisClient) {
    Language(GetParam().language);
    // An old text to fall back on: with a language that is neither EN nor FR the alert keeps it,
    // as the "Other" case expects.
    Popups().alert = "earlier";
    Game().gameState = GameState::playing;
    Popups().heartBeat->CallSendPingInvoke();
    Popups().heartBeat->StartCheckAndReconnectFunction();
    // The seat is put into the opposite of what is expected after the alert, so each of the three
    // widgets has to change.
    LudoNumbersUserData& seat = Parts().slots[1]->ludoNumbersUserData;
    seat.diceNumber->SetActive(true);
    seat.turnTimeShowArrow->SetActive(true);
    seat.quorinLogo->SetActive(false);
    Push("ALERT_POPUP", {{"message", "Server closing"}, {"frMessage", "Serveur en maintenance"}});
    ASSERT_TRUE(Shown(Popups().alertPanel));
    EXPECT_FLOAT_EQ(Popups().alertContent->transform.localScale.x, 0.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(Popups().alertContent->transform.localScale.x, 1.0f);
    EXPECT_EQ(Popups().alert, GetParam().text);
    EXPECT_EQ(Popups().alertText->GetText(), GetParam().text);
    EXPECT_EQ(Game().gameState, GameState::idel);
    EXPECT_FALSE(HeartBeatRunning());
    EXPECT_FALSE(Shown(seat.diceNumber));
    EXPECT_FALSE(Shown(seat.turnTimeShowArrow));
    EXPECT_TRUE(Shown(seat.quorinLogo));
    // It stays until its way out, which leaves the game.
    Run(10.0);
    EXPECT_TRUE(Shown(Popups().alertPanel));
    // The panel closes and the quit is requested within the click, without a further frame.
    Popups().alertContent->FindChild("ExitBtn")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(Shown(Popups().alertPanel));
    EXPECT_TRUE(Runtime().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Languages, ServerAlert,
                         ::testing::Values(AlertCase{"English", Langauge::EN, "Server closing"},
                                           AlertCase{"French", Langauge::FR, "Serveur en maintenance"},
                                           AlertCase{"Other", static_cast<Langauge>(7), "earlier"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ServerPopups, TheWaitingToastSlidesInAndOut) {
    LudoNumberTostMessage& toasts = *Parts().ludoNumberTostMessage;
    engine::SceneObject& toast = *toasts.WaitingForPlayerMessage;
    EXPECT_FALSE(Shown(&toast));
    // EXTRAMOVE does not bring up the waiting toast, yet toastCount stands at 2 after this call
    // and the next.
    toasts.ShowToastMessages(ToastMessage::EXTRAMOVE);
    EXPECT_FALSE(Shown(&toast));
    toasts.ShowToastMessages(ToastMessage::WAITFORPLAYER);
    EXPECT_EQ(toasts.toastCount, 2);
    EXPECT_TRUE(Shown(&toast));
    Run(1.8);
    EXPECT_FLOAT_EQ(toast.transform.localPosition.x, LudoNumberTostMessage::kShownX);
    // With false the toast waits one second and then slides: still in place 0.9 s later, and
    // hidden once 0.9 + 2.75 = 3.65 s have passed.
    toasts.HideWaitForPlayerToast(false);
    Run(0.9);
    EXPECT_FLOAT_EQ(toast.transform.localPosition.x, LudoNumberTostMessage::kShownX) << "it waits a second";
    Run(1.0 + 1.75);
    EXPECT_FLOAT_EQ(toast.transform.localPosition.x, LudoNumberTostMessage::kHiddenX);
    EXPECT_FALSE(Shown(&toast));

    toasts.ShowToastMessages(ToastMessage::WAITFORPLAYER);
    Run(0.5);
    // With true it is hidden at once, even half a second after it was called for.
    toasts.HideWaitForPlayerToast(true);
    EXPECT_FALSE(Shown(&toast));
}

TEST_F(ServerPopups, TheCountdownSendsTheWaitingToastAway) {
    LudoNumberTostMessage& toasts = *Parts().ludoNumberTostMessage;
    toasts.ShowToastMessages(ToastMessage::WAITFORPLAYER);
    Run(2.0);
    Parts().ludoNumberGsNew->GameTimerStart("{}");
    // Longer than the 2.75 s that the second's wait and the slide out take in the test above.
    Run(3.0);
    EXPECT_FALSE(Shown(toasts.WaitingForPlayerMessage));
}

}  // namespace
}  // namespace LudoClassic::testing
