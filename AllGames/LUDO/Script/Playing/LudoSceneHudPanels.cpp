// The HUD's own panels, over the board, in the order they draw (a later one
// covers an earlier one): the count-down banner and the start banner, the
// seat information cards, the settings card with its language row and its
// three toggles, the help card, the private table's invitation, the leave
// confirmation (over the invitation, which the back button can leave), the
// sign-up popup of a run without host and the reconnection overlay. Every
// button is bound to its LudoNumberUiManager handler here.

#include <array>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/LanguageHandler/LanguageSelectPanel.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoHudArt.h"
#include "LUDO/Script/Playing/LudoHudWidgets.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Playing/MusicOnAndOff.h"
#include "LUDO/Script/Playing/SeatInfoCard.h"
#include "LUDO/Script/Playing/SoundOnAndOff.h"
#include "LUDO/Script/Playing/SpinnerAnimator.h"
#include "LUDO/Script/Playing/StartBanner.h"
#include "LUDO/Script/Playing/VibrateOnAndOff.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using W = LudoHudWidgets;
using Hud = LudoNumberUiManager;

constexpr engine::Vec2 kSettingsCard{860.0f, 960.0f};
// The banners over the board cast deeper shadows than the cards; the start
// banner, which grows in, the deepest.
constexpr LudoPanelArt::Shadow kBannerShadow{6, 4, FromBytes(0, 0, 0, 150)};
constexpr LudoPanelArt::Shadow kStartShadow{8, 5, FromBytes(0, 0, 0, 150)};
constexpr LudoPanelArt::Shadow kInfoCardShadow{5, 3, FromBytes(0, 0, 0, 140)};
constexpr engine::Vec2 kLeaveCard{820.0f, 580.0f};
constexpr engine::Vec2 kHelpCard{940.0f, 1340.0f};
constexpr engine::Vec2 kInviteCard{840.0f, 860.0f};
constexpr engine::Vec2 kSignUpCard{820.0f, 560.0f};
constexpr engine::Vec2 kReconnectCard{700.0f, 320.0f};
constexpr engine::Vec2 kWideButton{330.0f, 110.0f};
constexpr engine::Vec2 kSwitchSize{150.0f, 76.0f};
constexpr float kIconSize = 84.0f;
// Row centres fall at 140, -10 and -160. With rows 120 units high, a step of 150 leaves a gap of
// 30 between them.
constexpr float kToggleRowTop = 140.0f;
constexpr float kToggleRowStep = 150.0f;
constexpr float kLanguageRowY = 300.0f;
// Distance from the card's bottom edge to the centre of its button row. A button 110 high then
// keeps 120 - 55 = 65 units clear below it.
constexpr float kButtonRowInset = 120.0f;
const engine::Color kRowColour = FromBytes(255, 255, 255, 22);
const engine::Color kMuted = render::WithAlpha(render::kWhite, 0.85f);
// A warm red that stands out on the dark cards without shouting.
const engine::Color kWarning = FromBytes(255, 138, 128);
// The seat information card: name row, marks row with the count, message.
constexpr engine::Vec2 kInfoCard{600.0f, 260.0f};
constexpr float kInfoInset = 36.0f;
// These heights are measured from the card's centre, so its 260 units run from 130 down to -130.
// The name's box, 60 high, covers 108 to 48.
constexpr float kInfoTitleY = 78.0f;
constexpr float kInfoMarksY = 22.0f;
// The message hangs from just under the marks row.
constexpr float kInfoMessageTop = -6.0f;
// From its top at -6 the message reaches down to -110, which leaves 20 units above the card's
// bottom edge. A taller box or a lower top eats into that margin.
constexpr float kInfoMessageHeight = 104.0f;
// Right of the marks row, clear of the close control above it.
constexpr float kInfoRowEndInset = 20.0f;
constexpr float kInfoMarkSize = 36.0f;
constexpr float kInfoMarkStep = 46.0f;

// A translated paragraph in the muted colour. Wrapping is switched on because the length of the
// text depends on the language.
engine::ui::Text& Body(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                       const std::string& key, engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto& text = W::Label(parent, *parts.languageHandler, name, key, position, size, {fontSize, kMuted, true});
    text.SetWrap(true);
    return text;
}

// A popup of the HUD with its card dressed and titled.
engine::SceneObject& Card(LudoSceneParts& parts, const std::string& name, engine::Vec2 size,
                          const std::string& titleKey) {
    // Popup returns the panel inactive, so the builders can fill the card without it showing. The
    // canvas and the language handler must already be in parts.
    engine::SceneObject& panel = LudoSceneBuilder::Popup(*parts.hudCanvas, name, size);
    W::DressCard(panel.Child(Hud::kPopupContentChild), *parts.languageHandler, titleKey);
    return panel;
}

// Builders add their widgets to the card through this, not to the panel, whose own image is the
// full-screen shade.
engine::SceneObject& Content(engine::SceneObject& panel) { return panel.Child(Hud::kPopupContentChild); }

// One row of the settings card: its icon, its label and its switch, with the
// toggle that drives them.
template <class Toggle>
Toggle& ToggleRow(engine::SceneObject& card, const std::string& name, float y) {
    // Works for a toggle type that has iconImage, lblText, onToggle, offToggle, toggleImage and
    // ClickOnToggle. The row's art is fetched under one key, so the three rows of the settings
    // card share a picture.
    auto& row = ScreenBuilder::Picture(card, name,
                                       LudoArtCache::Get("settingsRow",
                                                         [] {
                                                             return ArtKit::RoundedRect(Pixels(720.0f), Pixels(120.0f),
                                                                                        Pixels(30.0f),
                                                                                        ShapeStyle::Solid(kRowColour));
                                                         }),
                                       {0.0f, y}, {720.0f, 120.0f});
    auto& toggle = row.Object().template AddComponent<Toggle>();
    // A blank picture of one pixel holds the place, because the on and off icons are assigned by
    // BuildSettings only after this function returns.
    toggle.iconImage =
        &ScreenBuilder::Picture(row.Object(), "Icon", LudoArtCache::Get("hudBlank", [] { return render::Image(1, 1); }),
                                {-290.0f, 0.0f}, {kIconSize, kIconSize});
    toggle.lblText =
        &ScreenBuilder::Label(row.Object(), "Label", "", {-30.0f, 2.0f}, {380.0f, 100.0f}, {38, render::kWhite, true});
    toggle.lblText->SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    toggle.lblText->SetWrap(false);
    // The switch pictures are the same for every toggle, so their keys carry no toggle name; the
    // icons, which differ, get a key each.
    toggle.onToggle = LudoArtCache::Get(
        "switchOn", [] { return LudoHudArt::Switch(Pixels(kSwitchSize.x), Pixels(kSwitchSize.y), true); });
    toggle.offToggle = LudoArtCache::Get(
        "switchOff", [] { return LudoHudArt::Switch(Pixels(kSwitchSize.x), Pixels(kSwitchSize.y), false); });
    // The row is always built showing the off picture. The toggle receives the image and both
    // pictures, and so has what it needs to show its real state.
    auto& switchImage = ScreenBuilder::Picture(row.Object(), "Switch", toggle.offToggle, {250.0f, 0.0f}, kSwitchSize);
    switchImage.SetAcceptsTouches(true);
    toggle.toggleImage = &switchImage;
    // The whole row answers a tap, as a player expects of a settings line.
    row.SetAcceptsTouches(true);
    // The row carries the listener; the switch has no button of its own. The toggle is captured by
    // reference, which holds because it sits on the same object as the button.
    row.Object().template AddComponent<engine::ui::Button>().AddClickListener([&toggle] { toggle.ClickOnToggle(); });
    return toggle;
}

// The cache sees only the name, not the drawing function or the flag, so each icon and state needs
// its own name. Reusing one would bring back the picture already stored under it.
std::shared_ptr<render::Picture> Icon(const std::string& name, render::Image (*draw)(int, bool), bool on) {
    return LudoArtCache::Get(name, [draw, on] { return draw(Pixels(kIconSize), on); });
}

// Lays out the settings card from top to bottom: the language row at 300, three toggles, then two
// buttons. The hud pointer is set first because Content reads the card through it.
void BuildSettings(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.settingPanel = &Card(parts, "SettingPanel", kSettingsCard, "Settings_Title");
    engine::SceneObject& card = Content(*hud.settingPanel);
    W::Close(card, [&hud] { hud.OnClickExitSetting(); });

    W::Label(card, *parts.languageHandler, "LanguageLabel", "Language_Title", {-170.0f, kLanguageRowY}, {360.0f, 96.0f},
             {44, render::kWhite, true})
        .SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    LanguageSelectPanel::Build(card, *parts.hudCanvas, *parts.languageHandler, {220.0f, kLanguageRowY});

    // The generic row leaves the icon fields empty, since each toggle type names them differently;
    // they are filled right after each row is made.
    auto& sound = ToggleRow<SoundOnAndOff>(card, "SoundToggle", kToggleRowTop);
    sound.soundOn = Icon("iconSoundOn", &LudoHudArt::SoundIcon, true);
    sound.soundOff = Icon("iconSoundOff", &LudoHudArt::SoundIcon, false);
    auto& music = ToggleRow<MusicOnAndOff>(card, "MusicToggle", kToggleRowTop - kToggleRowStep);
    music.musicOn = Icon("iconMusicOn", &LudoHudArt::MusicIcon, true);
    music.musicOff = Icon("iconMusicOff", &LudoHudArt::MusicIcon, false);
    auto& vibrate = ToggleRow<VibrateOnAndOff>(card, "VibrateToggle", kToggleRowTop - 2.0f * kToggleRowStep);
    vibrate.vibrateOn = Icon("iconVibrateOn", &LudoHudArt::VibrateIcon, true);
    vibrate.vibrateOff = Icon("iconVibrateOff", &LudoHudArt::VibrateIcon, false);

    // The card's origin is its centre, so the bottom edge is at -480 and the buttons sit at -480 +
    // 120 = -360. At 180 to either side and 330 wide, they leave 30 units between them.
    const float buttonsY = -kSettingsCard.y / 2.0f + kButtonRowInset;
    // These pictures are local and are passed by address, so the pointers are good only while each
    // Pill call runs.
    const render::Image help = LudoHudArt::HelpIcon(Pixels(56.0f));
    const render::Image exit = LudoHudArt::ExitIcon(Pixels(56.0f));
    W::Pill(
        card, *parts.languageHandler, "HelpBtn", "Help_Btn", {-180.0f, buttonsY}, kWideButton, W::kBlue,
        [&hud] { hud.Help(); }, &help);
    // Uses the same handler as the back button in the top bar, so both ways out behave alike.
    W::Pill(
        card, *parts.languageHandler, "ExitBtn", "Leave_Btn", {180.0f, buttonsY}, kWideButton, W::kRed,
        [&hud] { hud.ExitYesBtn(); }, &exit);
}

// The rules sit in a holder of their own and not directly on the card, so hud.helpPanelContant can
// move the text without moving the title or the buttons.
void BuildHelp(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.helpPanel = &Card(parts, "HelpPanel", kHelpCard, "Help_Title");
    engine::SceneObject& card = Content(*hud.helpPanel);
    W::Close(card, [&hud] { hud.HelpCloseBtn(); });
    const std::string rules = parts.data.IsNumber()    ? "Help_Content_Number"
                              : parts.data.IsClassic() ? "Help_Content_Classic"
                                                       : "Help_Content_Dice";
    // The rules' holder, put back at its origin whenever the panel opens.
    auto& holder = ScreenBuilder::Group(card, "HelpContent", {0.0f, 0.0f});
    // The text box is 830 by 1010 and centred at 40, so it ends at 40 - 505 = -465. The button's
    // top is at -670 + 120 + 55 = -495, which leaves 30 units. A change to the card's height keeps
    // this gap only if both formulas still agree.
    auto& text = Body(parts, holder, "Rules", rules, {0.0f, 40.0f}, {kHelpCard.x - 110.0f, kHelpCard.y - 330.0f}, 34);
    text.SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Top);
    hud.helpPanelContant = &holder;
    // The button and the close control share one handler, so the panel closes the same way from
    // either.
    W::Pill(card, *parts.languageHandler, "OkBtn", "Help_Ok", {0.0f, -kHelpCard.y / 2.0f + kButtonRowInset},
            kWideButton, W::kGreen, [&hud] { hud.HelpCloseBtn(); });
}

// Shows a table code with copy and share buttons. Closing goes through InviteFrdPopupShow(false),
// the handler that takes the wanted state as its argument.
void BuildInvite(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.inviteFrdPanel = &Card(parts, "InviteFrdPanel", kInviteCard, "Invite_Title");
    engine::SceneObject& card = Content(*hud.inviteFrdPanel);
    W::Close(card, [&hud] { hud.InviteFrdPopupShow(false); });
    ScreenBuilder::Picture(card, "Friends",
                           LudoArtCache::Get("iconFriends", [] { return LudoHudArt::FriendsIcon(Pixels(170.0f)); }),
                           {0.0f, 250.0f}, {150.0f, 150.0f});
    Body(parts, card, "Message", "Invite_Msg", {0.0f, 95.0f}, {720.0f, 150.0f}, 34);
    auto& codeBox = ScreenBuilder::Picture(
        card, "CodeBox",
        LudoArtCache::Get("inviteCodeBox",
                          [] {
                              return ArtKit::RoundedRect(
                                  Pixels(560.0f), Pixels(170.0f), Pixels(36.0f),
                                  ShapeStyle::Gradient(FromBytes(30, 16, 70), FromBytes(20, 10, 50))
                                      .WithOutline(render::WithAlpha(W::kGoldText, 0.8f), 2.5f));
                          }),
        {0.0f, -70.0f}, {560.0f, 170.0f});
    W::Label(codeBox.Object(), *parts.languageHandler, "CodeLabel", "Invite_Code", {0.0f, 52.0f}, {500.0f, 50.0f},
             {28, render::WithAlpha(render::kWhite, 0.7f), true});
    // A plain label, not a translated one: the code has no language key, so the language handler
    // is not registered for it. It stays empty until the code is written through
    // hud.tableCodeText.
    hud.tableCodeText =
        &ScreenBuilder::Label(codeBox.Object(), "Code", "", {0.0f, -18.0f}, {520.0f, 100.0f}, {78, W::kGoldText, true});
    const float buttonsY = -kInviteCard.y / 2.0f + kButtonRowInset;
    // As in the settings, the icons live only until this function returns, so Pill gets them for
    // the length of the call.
    const render::Image copy = LudoHudArt::CopyIcon(Pixels(56.0f));
    const render::Image share = LudoHudArt::ShareIcon(Pixels(56.0f));
    W::Pill(
        card, *parts.languageHandler, "CopyBtn", "Invite_Copy", {-180.0f, buttonsY}, kWideButton, W::kBlue,
        [&hud] { hud.CopyText(); }, &copy);
    W::Pill(
        card, *parts.languageHandler, "ShareBtn", "Invite_Share", {180.0f, buttonsY}, kWideButton, W::kGreen,
        [&hud] { hud.NativeShare(); }, &share);
}

// There is no close control here, so the card itself offers just the two answers: No goes to
// LeaveNoBtn and Yes to LeaveTable.
void BuildLeave(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.leavePanel = &Card(parts, "LeavePanel", kLeaveCard, "Leave_Title");
    engine::SceneObject& card = Content(*hud.leavePanel);
    ScreenBuilder::Picture(card, "Door",
                           LudoArtCache::Get("iconExitLarge", [] { return LudoHudArt::ExitIcon(Pixels(120.0f)); }),
                           {0.0f, 130.0f}, {120.0f, 120.0f});
    Body(parts, card, "Message", "Leave_Msg", {0.0f, -10.0f}, {700.0f, 150.0f}, 36);
    // Here the row is at -290 + 120 = -170, so the buttons' tops are at -115. The message box ends
    // at -10 - 75 = -85, 30 units above them.
    const float buttonsY = -kLeaveCard.y / 2.0f + kButtonRowInset;
    W::Pill(card, *parts.languageHandler, "NoBtn", "Leave_No", {-180.0f, buttonsY}, kWideButton, W::kGreen,
            [&hud] { hud.LeaveNoBtn(); });
    W::Pill(card, *parts.languageHandler, "YesBtn", "Leave_Yes", {180.0f, buttonsY}, kWideButton, W::kRed,
            [&hud] { hud.LeaveTable(); });
}

// Like the leave card it has no close control: the player either quits or signs up. Its title is
// the game's name, and the row falls at -280 + 120 = -160.
void BuildSignUp(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    hud.SignUpPopup = &Card(parts, "SignUpPopup", kSignUpCard, "game_name");
    engine::SceneObject& card = Content(*hud.SignUpPopup);
    Body(parts, card, "Message", "SignUp_Msg", {0.0f, 40.0f}, {700.0f, 160.0f}, 40);
    const float buttonsY = -kSignUpCard.y / 2.0f + kButtonRowInset;
    W::Pill(card, *parts.languageHandler, "QuitBtn", "Alert_Exit", {-180.0f, buttonsY}, kWideButton, W::kRed,
            [&hud] { hud.QuitButton(); });
    W::Pill(card, *parts.languageHandler, "PlayBtn", "Play_Btn", {180.0f, buttonsY}, kWideButton, W::kGreen,
            [&hud] { hud.SendSignUp(); });
}

// A dimmed screen with a card whose mark turns while the connection is made.
engine::SceneObject& Reconnection(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                                  SpinnerAnimator** animator) {
    // The parent is a parameter because the overlay is built twice, once on the HUD canvas and
    // once in the tutorial's layer. Each gets its own panel and spinner, while the spinner's art
    // is requested under one key.
    engine::SceneObject& panel = LudoSceneBuilder::Popup(parent, name, kReconnectCard);
    engine::SceneObject& card = Content(panel);
    W::DressCard(card, *parts.languageHandler, "game_name");
    auto& spinner = ScreenBuilder::Picture(
        card, "Spinner", LudoArtCache::Get("spinner", [] { return LudoHudArt::Spinner(Pixels(110.0f), W::kGoldText); }),
        {-220.0f, -10.0f}, {110.0f, 110.0f});
    auto& turning = spinner.Object().AddComponent<SpinnerAnimator>();
    // The caller may pass null when it does not need to reach the animator; the component is added
    // either way.
    if (animator != nullptr)
        *animator = &turning;
    // The text box is centred at 70 and 440 wide, so it starts at -150. The spinner ends at -220 +
    // 55 = -165, and left alignment keeps the words beside it in every language.
    auto& text = W::Label(card, *parts.languageHandler, "Message", "Reconnecting", {70.0f, -10.0f}, {440.0f, 120.0f},
                          {42, render::kWhite, true});
    text.SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    return panel;
}

// The count-down banner, and the start banner that grows in when it ends.
void BuildCountDown(LudoSceneParts& parts) {
    // The two banners share the centre of the screen but are hidden differently: the count-down is
    // inactive, while the start banner is active at zero scale. Showing them therefore takes
    // different steps.
    Hud& hud = *parts.ludoNumberUiManager;
    const engine::Vec2 bannerSize{960.0f, 190.0f};
    auto& count = ScreenBuilder::Picture(
        *parts.hudCanvas, "TimerCountScreen",
        LudoPanelArt::Pill("countBanner", bannerSize,
                           ShapeStyle::Gradient(FromBytes(38, 22, 84, 240), FromBytes(20, 12, 50, 240))
                               .WithOutline(render::WithAlpha(W::kGoldText, 0.9f), 3.0f),
                           kBannerShadow),
        {0.0f, 0.0f}, bannerSize);
    // The label is not tied to a language key, so whoever sets the count-down text must supply it
    // already translated.
    hud.gameBeginMsgText =
        &ScreenBuilder::Label(count.Object(), "GameBegins", "", {0.0f, 2.0f},
                              {bannerSize.x - 80.0f, bannerSize.y - 30.0f}, {58, render::kWhite, true});
    count.Object().SetActive(false);
    hud.timerCountScreen = &count.Object();

    // Wide enough for the French "C’est parti !" on one line.
    const engine::Vec2 goSize{740.0f, 180.0f};
    auto& start = ScreenBuilder::Picture(
        *parts.hudCanvas, "StartPanel",
        LudoPanelArt::Pill("startBanner", goSize,
                           ShapeStyle::Gradient(W::kGold.top, W::kGold.bottom).WithOutline(render::kWhite, 3.0f),
                           kStartShadow),
        {0.0f, 0.0f}, goSize);
    // Wrapping is off, so the text has to fit the 740 - 60 = 680 units inside the banner at size
    // 80. Check this width when a translation changes.
    W::Label(start.Object(), *parts.languageHandler, "Go", "Start_Go", {0.0f, 4.0f},
             {goSize.x - 60.0f, goSize.y - 30.0f}, {80, W::kCardTitle, true})
        .SetWrap(false);
    // The scale is set to zero before StartBanner is added, so the component finds the banner
    // already shrunk. The object itself is left active.
    start.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    start.Object().AddComponent<StartBanner>();
    hud.startPanel = &start.Object();
}

// The seat information cards beside the four seat panels (slot order: red,
// green, yellow, blue), each closed by its own button: the seat's name (or
// "you"), its missed turns as marks and as a count, and what they mean.
void BuildInfoPanels(LudoSceneParts& parts) {
    // Builds the four cards from one table, so the seats differ only in their hud field, name,
    // position and handlers. Slots and their user data must be filled beforehand, as the loop
    // reads them by index.
    Hud& hud = *parts.ludoNumberUiManager;
    // The panel member points at the hud field to fill, not at a panel. The two member function
    // pointers let one loop bind handlers that have a separate name for each colour.
    struct Seat {
        engine::SceneObject** panel;
        const char* name;
        engine::Vec2 position;
        void (Hud::*open)();
        void (Hud::*close)();
    };
    // A row's index is also its slot in parts.slots. Swapping rows would bind a seat's button to
    // another colour's handler and fill the card with another seat's data.
    const std::array<Seat, 4> seats{{
        {&hud.redInfoPanel, "RedInfoPanel", {-230.0f, -460.0f}, &Hud::RedInfoBtn, &Hud::RedCloseBtn},
        {&hud.greenInfoPanel, "GreenInfoPanel", {-230.0f, 460.0f}, &Hud::GreenInfoBtn, &Hud::GreenCloseBtn},
        {&hud.yellowInfoPanel, "YellowInfoPanel", {230.0f, 460.0f}, &Hud::YellowInfoBtn, &Hud::YellowCloseBtn},
        {&hud.blueInfoPanel, "BlueInfoPanel", {230.0f, -460.0f}, &Hud::BlueInfoBtn, &Hud::BLueCloseBtn},
    }};
    const engine::Vec2 size = kInfoCard;
    // Fetched once before the loop and shared by all the marks on all four cards.
    const auto slotArt =
        LudoArtCache::Get("infoMissSlot", [] { return LudoBoardArt::MissMark(Pixels(kInfoMarkSize)); });
    const auto crossArt =
        LudoArtCache::Get("infoMissCross", [] { return LudoBoardArt::MissCross(Pixels(kInfoMarkSize)); });
    // A slot without an info button skips the binding but still gets its card, so the four hud
    // panel fields are always set.
    for (std::size_t slot = 0; slot < seats.size(); ++slot) {
        const Seat& seat = seats[slot];
        // The seat's info button, shown once it misses a turn, opens its card.
        if (engine::SceneObject* button = parts.slots[slot]->ludoNumbersUserData.infoBtn) {
            if (auto* image = button->GetComponent<engine::ui::Image>())
                image->SetAcceptsTouches(true);
            // The handler pointer is copied out because the table is local to this function: a
            // lambda that held a reference to seat would read a dead object at the first tap.
            const auto open = seat.open;
            button->AddComponent<engine::ui::Button>().AddClickListener([&hud, open] { (hud.*open)(); });
        }
        auto& card = ScreenBuilder::Picture(
            *parts.hudCanvas, seat.name,
            LudoPanelArt::Card("infoCard", size, 32.0f,
                               ShapeStyle::Gradient(FromBytes(38, 22, 84, 245), FromBytes(20, 12, 50, 245))
                                   .WithOutline(render::WithAlpha(W::kGoldText, 0.85f), 2.5f),
                               kInfoCardShadow),
            seat.position, size);
        card.SetAcceptsTouches(true);
        auto& info = card.Object().AddComponent<SeatInfoCard>();
        info.seat = parts.slots[slot];
        // The left edge shared by the card's texts and marks: -300 + 36 = -264 from its centre.
        const float left = -size.x / 2.0f + kInfoInset;
        // Labels are placed by their centre, so this helper takes the left edge and adds half the
        // box. The title's box is 600 - 72 - 110 = 418 wide, so its centre is at -264 + 209 = -55
        // and it ends at 154.
        const auto leftLabel = [&card](const char* name, engine::Vec2 at, engine::Vec2 box,
                                       const MGPSDK::LabelStyle& style) {
            auto& text = ScreenBuilder::Label(card.Object(), name, "", {at.x + box.x / 2.0f, at.y}, box, style);
            text.SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
            return &text;
        };
        // The close control takes the top-right corner; the name stops short of it.
        info.titleText = leftLabel("Title", {left, kInfoTitleY}, {size.x - 2.0f * kInfoInset - 110.0f, 60.0f},
                                   {40, W::kGoldText, true});
        info.titleText->SetWrap(false);
        for (int k = 0; k < SeatInfoCard::kMissesAllowed; ++k) {
            // Marks are placed by their centre too, hence the half size: the first is at -264 + 18
            // = -246, the second at -200. Slot and mark use the same point, so a cross falls
            // exactly on its slot.
            const engine::Vec2 at{left + kInfoMarkSize / 2.0f + static_cast<float>(k) * kInfoMarkStep, kInfoMarksY};
            ScreenBuilder::Picture(card.Object(), "Slot" + std::to_string(k), slotArt, at,
                                   {kInfoMarkSize, kInfoMarkSize});
            // The empty slot stays visible and the cross over it starts hidden. The list receives
            // the group, not the cross, in order from left to right, so the cross has to be
            // reached as the group's child.
            auto& mark = ScreenBuilder::Group(card.Object(), "Mark" + std::to_string(k), at);
            LudoSceneBuilder::Hidden(
                ScreenBuilder::Picture(mark, "Missed", crossArt, {0.0f, 0.0f}, {kInfoMarkSize, kInfoMarkSize})
                    .Object());
            info.marks.push_back(&mark);
        }
        // The count begins after the last mark, so it shifts when kMissesAllowed changes. With
        // three marks, for instance, it would start at -264 + 138 + 4 = -122 and be 300 - 20 + 122
        // = 402 wide; many more marks would squeeze it out.
        const float countLeft = left + static_cast<float>(SeatInfoCard::kMissesAllowed) * kInfoMarkStep + 4.0f;
        info.countText = leftLabel("Count", {countLeft, kInfoMarksY},
                                   {size.x / 2.0f - kInfoRowEndInset - countLeft, 48.0f}, {28, render::kWhite, true});
        info.countText->SetWrap(false);
        // The constant gives the top edge while the label wants its centre, so half the height
        // comes off: -6 - 52 = -58.
        info.messageText = leftLabel("Message", {left, kInfoMessageTop - kInfoMessageHeight / 2.0f},
                                     {size.x - 2.0f * kInfoInset, kInfoMessageHeight}, {28, kMuted, false});
        // Replaces the middle alignment set by leftLabel, so that a one-line message starts right
        // under the marks and does not float in the middle of its box.
        info.messageText->SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Top);
        info.messageText->SetWrap(true);
        info.messageColour = kMuted;
        info.warningColour = kWarning;
        // Copied for the same reason as the open handler: the table does not outlive this
        // function.
        const auto close = seat.close;
        W::Close(card.Object(), [&hud, close] { (hud.*close)(); });
        // Like the start banner, the card is hidden by scale alone and stays active, so its
        // SeatInfoCard is not switched off with it.
        card.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
        *seat.panel = &card.Object();
    }
}

}  // namespace

// Creates the panels in drawing order and stores each in the hud. It must run before BuildEmoji,
// which fills the emoji panel made here.
void LudoSceneBuilder::BuildHudPanels(LudoSceneParts& parts) {
    Hud& hud = *parts.ludoNumberUiManager;
    // Just an empty group, made first so that it lies under the panels created after it.
    // BuildEmoji later adds the card and replaces this position with its own.
    hud.emojiPanel = &ScreenBuilder::Group(*parts.hudCanvas, "EmojiPanel", {300.0f, -560.0f});
    hud.emojiPanel->transform.localScale = {0.0f, 0.0f, 1.0f};
    BuildCountDown(parts);
    BuildInfoPanels(parts);
    BuildSettings(parts);
    BuildHelp(parts);
    BuildInvite(parts);
    BuildLeave(parts);
    BuildSignUp(parts);
    // Made after the ordinary panels so that it covers them. The address of the hud's field is
    // passed, and Reconnection writes the spinner's animator into it.
    hud.reconnationPanel = &Reconnection(parts, *parts.hudCanvas, "ReconnationPanel", &hud.reconnationAnimator);
    // The tutorial's own overlay lives in the tutorial's layer, which shows
    // only while the tutorial runs.
    auto& tutorial = LudoSceneBuilder::Hidden(ScreenBuilder::Group(*parts.hudCanvas, "FTUELayer", {0.0f, 0.0f}));
    // Null means the tutorial's spinner is not recorded in the hud. The panel is inactive inside a
    // hidden layer, so both have to be active before it appears.
    hud.FTUEReconnationPanel = &Reconnection(parts, tutorial, "FTUEReconnationPanel", nullptr);
}

}  // namespace LudoClassic
