// The server's surfaces over the HUD: the top toast under the top bar, the
// centre toast, the common popup with its two buttons, the alert card's
// contents, and the client's waiting-for-players toast; with the components
// that drive them, linked to the game, the HUD and the heartbeat.

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberServerPopups.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;

// Centre of the toast above the canvas centre. With a height of 130 it covers y 575 to 705.
constexpr float kTopToastY = 640.0f;
constexpr engine::Vec2 kTopToastSize{940.0f, 130.0f};
constexpr engine::Vec2 kCenterToastSize{880.0f, 240.0f};
constexpr engine::Vec2 kPopupCardSize{840.0f, 600.0f};
// Shared by the popup's two buttons and the alert's exit button, which also reuses the red picture
// drawn at this size.
constexpr engine::Vec2 kButtonSize{270.0f, 104.0f};
constexpr float kWaitingToastY = 330.0f;
constexpr engine::Vec2 kWaitingToastSize{760.0f, 120.0f};
const engine::Color kGold = FromBytes(255, 213, 79);
const engine::Color kCardTop = FromBytes(94, 53, 177);
const engine::Color kCardBottom = FromBytes(49, 27, 146);

// A radius of half the height, 52 for a 104 high button, rounds the ends fully. Each colour pair
// is given its own picture name.
std::shared_ptr<render::Picture> ButtonPicture(const std::string& name, engine::Color top, engine::Color bottom) {
    return LudoPanelArt::Card(
        name, kButtonSize, kButtonSize.y / 2.0f,
        ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.55f), 2.0f));
}

// A label that starts empty and wraps, for text whose length is known only when the server sends
// it. Callers keep the address of the returned text to fill it later.
engine::ui::Text& Message(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, int fontSize, engine::Color color = render::kWhite) {
    auto& text = ScreenBuilder::Label(parent, name, "", position, size, {fontSize, color, true});
    text.SetWrap(true);
    return text;
}

// A card under a dimmed screen, hidden: the panel holds the shade, child
// "Content" the card that pops in.
engine::SceneObject& PopupCard(engine::SceneObject& parent, const std::string& name, engine::SceneObject*& content) {
    // The panel is far larger than the card, 1600 by 2600 against 840 by 600, so that the shade
    // reaches well past it on all sides. Its Image has a colour and no picture.
    auto& panel = parent.CreateChild(name);
    panel.transform.rectSize = {1600.0f, 2600.0f};
    panel.AddComponent<engine::ui::Image>().SetColor(render::WithAlpha(render::kBlack, 0.6f));
    auto& card = ScreenBuilder::Picture(
        panel, "Content",
        LudoPanelArt::Card(
            "serverPopupCard", kPopupCardSize, 48.0f,
            ShapeStyle::Gradient(kCardTop, kCardBottom).WithOutline(render::WithAlpha(kGold, 0.9f), 3.0f)),
        {0.0f, 0.0f}, kPopupCardSize);
    // The card goes back through the reference parameter, so the caller's own pointer is filled as
    // a side effect of the call.
    content = &card.Object();
    // Only the panel is switched off. The card's own flag is untouched, so activating the panel is
    // enough to bring up both.
    panel.SetActive(false);
    return panel;
}

// The ribbon across a card's top edge that carries its title.
engine::ui::Text& Ribbon(engine::SceneObject& card, float cardHeight) {
    // Centred on the card's top edge, the 110 high ribbon stands 55 above the card and covers 55
    // of it. On the 600 high popup that is y 245 to 355, clear of the message box, which ends at y
    // 170.
    const engine::Vec2 size{560.0f, 110.0f};
    auto& ribbon =
        ScreenBuilder::Picture(card, "Ribbon",
                               LudoPanelArt::Card("serverPopupRibbon", size, size.y / 2.0f,
                                                  ShapeStyle::Gradient(FromBytes(255, 202, 40), FromBytes(255, 143, 0))
                                                      .WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f)),
                               {0.0f, cardHeight / 2.0f}, size);
    return ScreenBuilder::Label(ribbon.Object(), "Title", "", {0.0f, 2.0f}, {520.0f, 96.0f},
                                {42, FromBytes(74, 20, 140), true});
}

// Both toasts follow one pattern: make the card on the HUD canvas, hand the object and its empty
// text to the popups component, then hide it. The text boxes are 80 narrower than their cards,
// leaving 40 on each side.
void BuildToasts(LudoSceneParts& parts, LudoNumberServerPopups& popups) {
    auto& top = ScreenBuilder::Picture(
        *parts.hudCanvas, "ServerTopToast",
        LudoPanelArt::Card("serverTopToast", kTopToastSize, kTopToastSize.y / 2.0f,
                           ShapeStyle::Gradient(FromBytes(38, 22, 84, 240), FromBytes(20, 12, 50, 240))
                               .WithOutline(render::WithAlpha(kGold, 0.9f), 2.5f)),
        {0.0f, kTopToastY}, kTopToastSize);
    popups.serverTopToast = &top.Object();
    popups.serverTopToastText =
        &Message(top.Object(), "Text", {0.0f, 0.0f}, {kTopToastSize.x - 80.0f, kTopToastSize.y - 20.0f}, 36);
    top.Object().SetActive(false);

    auto& centre = ScreenBuilder::Picture(
        *parts.hudCanvas, "ServerCenterToast",
        LudoPanelArt::Card("serverCenterToast", kCenterToastSize, 40.0f,
                           ShapeStyle::Gradient(FromBytes(20, 12, 50, 235), FromBytes(10, 6, 30, 235))
                               .WithOutline(render::WithAlpha(render::kWhite, 0.45f), 2.0f)),
        {0.0f, 0.0f}, kCenterToastSize);
    popups.serverCenterToast = &centre.Object();
    popups.serverCenterToastText = &Message(centre.Object(), "Text", {0.0f, 0.0f},
                                            {kCenterToastSize.x - 80.0f, kCenterToastSize.y - 40.0f}, 42, kGold);
    centre.Object().SetActive(false);
}

void BuildCommonPopup(LudoSceneParts& parts, LudoNumberServerPopups& popups) {
    // The two pictures are kept on the component because they are used again: the loop below puts
    // them on the buttons, and BuildAlert takes RedBtn for its exit button.
    popups.greenBtn = ButtonPicture("serverGreenButton", FromBytes(102, 187, 106), FromBytes(46, 125, 50));
    popups.RedBtn = ButtonPicture("serverRedButton", FromBytes(239, 83, 80), FromBytes(183, 28, 28));
    popups.serverCommonPopup = &PopupCard(*parts.hudCanvas, "ServerCommonPopup", popups.serverCommonPopupContent);
    // Valid only after the PopupCard call above, which sets this pointer through its last
    // argument.
    engine::SceneObject& card = *popups.serverCommonPopupContent;
    popups.serverCommonPopupTitle = &Ribbon(card, kPopupCardSize.y);
    popups.serverCommonPopupMessage = &Message(card, "Message", {0.0f, 40.0f}, {720.0f, 260.0f}, 40);
    // The second x mirrors the first, so the pair stays centred on the card. Button 0 is red and
    // button 1 green.
    const float xs[] = {LudoNumberServerPopups::kLeftButtonX, -LudoNumberServerPopups::kLeftButtonX};
    for (int k = 0; k < 2; ++k) {
        auto& image =
            ScreenBuilder::Picture(card, "Button" + std::to_string(k), k == 0 ? popups.RedBtn : popups.greenBtn,
                                   {xs[k], LudoNumberServerPopups::kButtonRowY}, kButtonSize);
        image.SetAcceptsTouches(true);
        // The button and its label are pushed in the same pass, so one index names the same button
        // in both lists. The lists are only appended to, so this must run once per component.
        popups.serverCommonPopupButtons.push_back(&image.Object().AddComponent<engine::ui::Button>());
        popups.serverCommonPopupButtonsText.push_back(&ScreenBuilder::Label(
            image.Object(), "Label", "", {0.0f, 4.0f}, {kButtonSize.x - 30.0f, 90.0f}, {38, render::kWhite, true}));
        // Each button is hidden on its own, apart from the panel. Showing the popup therefore
        // brings up no button until that button is activated too, which allows a popup with one or
        // two.
        image.Object().SetActive(false);
    }
}

// The alert card the HUD made: a warning mark, the server's text and the way out.
void BuildAlert(LudoSceneParts& parts, LudoNumberServerPopups& popups) {
    // The panel is made before this runs and is only furnished here. If it or its "Content" child
    // is absent, the function returns with no alert field of the popups component set, so the rest
    // of the popups still get built.
    engine::SceneObject* panel = parts.ludoNumberGsNew->alertPanel;
    if (panel == nullptr)
        return;
    engine::SceneObject* card = panel->FindChild("Content");
    if (card == nullptr)
        return;
    popups.alertPanel = panel;
    popups.alertContent = card;
    // Read from the card itself, so the mark and the exit button follow its real height. The mark
    // is centred on the top edge with 60 units above it, and the button's lower edge lies 110 - 52
    // = 58 above the bottom.
    const float height = card->transform.rectSize.y;
    auto& mark = ScreenBuilder::Picture(
        *card, "Mark",
        LudoArtCache::Get("alertMark",
                          [] {
                              return ArtKit::Circle(
                                  Pixels(120), ShapeStyle::Gradient(FromBytes(255, 112, 67), FromBytes(216, 67, 21))
                                                   .WithOutline(render::kWhite, 3.0f));
                          }),
        {0.0f, height / 2.0f}, {120.0f, 120.0f});
    ScreenBuilder::Label(mark.Object(), "Bang", "!", {0.0f, 2.0f}, {100.0f, 100.0f}, {72, render::kWhite, true});
    popups.alertText = &Message(*card, "Message", {0.0f, 40.0f}, {720.0f, 260.0f}, 40);
    // Needs BuildCommonPopup to have run, since that is where RedBtn is drawn.
    auto& exit = ScreenBuilder::Picture(*card, "ExitBtn", popups.RedBtn, {0.0f, -height / 2.0f + 110.0f}, kButtonSize);
    exit.SetAcceptsTouches(true);
    auto& label = ScreenBuilder::Label(exit.Object(), "Label", "", {0.0f, 4.0f}, {kButtonSize.x - 30.0f, 90.0f},
                                       {38, render::kWhite, true});
    // The label is created empty and gets its words through the language handler. The result
    // board's exit button uses the same key, so both read alike.
    parts.languageHandler->AddTextController(label.Object(), "Alert_Exit");
    // Copied to a local so that the listener captures the plain pointer and does not depend on
    // parts. The manager must outlive the button.
    LudoNumberUiManager* hud = parts.ludoNumberUiManager;
    exit.Object().AddComponent<engine::ui::Button>().AddClickListener([hud] { hud->HideOnServerExitPanel(); });
}

// The toast starts at -kHiddenX, taken from the component that will drive it, so the starting
// place follows that constant if it changes. Unlike the server toasts, its wording is fixed and
// comes from a language key.
void BuildWaitingToast(LudoSceneParts& parts, LudoNumberTostMessage& toasts) {
    auto& toast = ScreenBuilder::Picture(
        *parts.hudCanvas, "WaitingForPlayerMessage",
        LudoPanelArt::Card("waitingToast", kWaitingToastSize, kWaitingToastSize.y / 2.0f,
                           ShapeStyle::Gradient(FromBytes(38, 22, 84, 235), FromBytes(20, 12, 50, 235))
                               .WithOutline(render::WithAlpha(kGold, 0.8f), 2.0f)),
        {-LudoNumberTostMessage::kHiddenX, kWaitingToastY}, kWaitingToastSize);
    auto& label = ScreenBuilder::Label(toast.Object(), "Text", "", {0.0f, 2.0f},
                                       {kWaitingToastSize.x - 60.0f, kWaitingToastSize.y - 20.0f}, {40, kGold, true});
    parts.languageHandler->AddTextController(label.Object(), "Waiting_For_Players");
    toast.Object().SetActive(false);
    toasts.WaitingForPlayerMessage = &toast.Object();
}

}  // namespace

// Runs after the HUD and the game controller exist: managers, controller, canvas and language
// handler are used without a null check. Each component is created on the managers object, given
// its surfaces, then linked back to the controller and recorded in parts.
void LudoSceneBuilder::BuildPopups(LudoSceneParts& parts) {
    engine::SceneObject& managers = *parts.managers;
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;

    auto& popups = managers.AddComponent<LudoNumberServerPopups>();
    popups.ludoNumberGsNew = &controller;
    popups.ludoNumberUiManager = parts.ludoNumberUiManager;
    // Copies the controller's pointer as it is now, so the heartbeat has to be assigned before
    // this runs. A later change on the controller would not reach the popups.
    popups.heartBeat = controller.heartBeat;
    popups.gameManager = managers.GetComponent<GameManager>();
    BuildToasts(parts, popups);
    // Must come before BuildAlert, which borrows the red button picture.
    BuildCommonPopup(parts, popups);
    BuildAlert(parts, popups);
    controller.ludoNumberServerPopups = &popups;
    parts.ludoNumberServerPopups = &popups;

    auto& toasts = managers.AddComponent<LudoNumberTostMessage>();
    BuildWaitingToast(parts, toasts);
    controller.ludoNumberTostMessage = &toasts;
    // One toast component serves the controller and all the player slots. The slots must already
    // be in the list, with no null entries, because a slot added later would not get the link.
    for (LudoNumberPlayerControl* slot : parts.slots)
        slot->ludoNumberTostMessage = &toasts;
    // The acknowledgement handler is optional: without one on the managers object the link is
    // skipped.
    if (auto* ack = managers.GetComponent<LudoNumbersAcknowledgementHandler>())
        ack->ludoNumberTostMessage = &toasts;
    parts.ludoNumberTostMessage = &toasts;
}

}  // namespace LudoClassic
