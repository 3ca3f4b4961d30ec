/*
 * Checks each server popup before touching the screen, then routes it by its type string to one of
 * two toasts or to the button popup; alerts come in through their own entry. Toasts are scale
 * tweens plus a named delayed call, so showing one first clears the tweens and the wait left by
 * the previous one. The common popup closes the HUD panels, picks its texts by language, rewires
 * the shared buttons and grows in. With two buttons, a click goes through PopupButtonClick, which
 * looks the server's name up in a fixed table of actions.
 */
#include "LUDO/Script/Playing/LudoNumberServerPopups.h"

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberServerPopups";
constexpr const char* kTopToastHide = "HideServer_TopToast";
constexpr const char* kCenterToastHide = "HideServer_CenterToast";
constexpr const char* kButtonAction = "PopupButtonClick";

enum class TextLanguage { French, English, Other };

// Without a language handler the texts are English. For Other the callers differ: the common popup
// blanks its title and message, while the alert keeps its stored text.
TextLanguage SelectedLanguage() {
    if (LanguageHandler::instance == nullptr)
        return TextLanguage::English;
    switch (LanguageHandler::instance->selectLanguage) {
        case Langauge::FR:
            return TextLanguage::French;
        case Langauge::EN:
            return TextLanguage::English;
    }
    return TextLanguage::Other;
}

void Write(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr)
        text->SetText(value);
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// A list entry the server gave for button `index`, or `fallback` when the
// list is absent altogether.
const std::string& EntryOr(const std::vector<std::string>& list, std::size_t index, const std::string& fallback) {
    // Only an empty list gives the fallback. A non-empty one is indexed unchecked, so PopupFault
    // must already have shown that it covers the button count.
    return list.empty() ? fallback : list[index];
}

}  // namespace

// Only a common popup that stays in the game is checked, since the toasts use no buttons and a
// redirect returns before BuildButtons. A count of 2 with one button text gives "fewer button
// texts than buttons". BuildButtons indexes its lists on the strength of this check.
std::string LudoNumberServerPopups::PopupFault(const PopUpData& popupData) const {
    if (popupData.popupType != kCommonPopup || popupData.isRedirectToPlatform)
        return {};
    const auto count = popupData.buttonCounts;
    // The sign is tested before the cast, because -1 as std::size_t would become a huge count.
    if (count < 0 || static_cast<std::size_t>(count) > serverCommonPopupButtons.size())
        return "a button count of " + std::to_string(count) + " for " +
               std::to_string(serverCommonPopupButtons.size()) + " buttons";
    const auto needed = static_cast<std::size_t>(count);
    if (popupData.button_text.size() < needed)
        return "fewer button texts than buttons";
    if (popupData.button_methods.size() < needed)
        return "fewer button actions than buttons";
    // No colours at all means the default colours; a short list is a fault.
    if (!popupData.button_color.empty() && popupData.button_color.size() < needed)
        return "fewer button colours than buttons";
    return {};
}

void LudoNumberServerPopups::ShowPopUp(const PopUp& dataobject) {
    const PopUpData& data = dataobject.data;
    // This comes before the settings exit, so that a dropped popup changes nothing for the player.
    if (const std::string fault = PopupFault(data); !fault.empty()) {
        engine::Log::Warning(kLogName, "SHOW_POPUP dropped: " + fault);
        return;
    }
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->OnClickExitSetting();
    if (data.popupType == kTopToast)
        ShowServer_TopToast(data, true);
    else if (data.popupType == kCenterToast)
        ShowServer_CenterToast(data, true);
    else if (data.popupType == kCommonPopup)
        ShowServer_CommonPopup(data);
    else
        engine::Log::Info(kLogName, "SHOW_POPUP of an unknown kind shows nothing");
}

void LudoNumberServerPopups::ShowServer_TopToast(const PopUpData& popupData, bool isAutoHide) {
    if (serverTopToast == nullptr)
        return;
    Write(serverTopToastText, popupData.message);
    auto& tweens = GetRuntime().GetTweens();
    // A hide still under way would go on shrinking the toast and deactivate it when done, and a
    // pending wait would hide the new message early.
    tweens.KillTweensOf(*serverTopToast);
    CancelCall(kTopToastHide);
    // It grows from nothing, as every panel does, so that the player sees it arrive.
    serverTopToast->transform.localScale = {0.0f, 0.0f, 1.0f};
    serverTopToast->SetActive(true);
    auto tween = tweens.Scale(*serverTopToast, {1.0f, 1.0f, 1.0f}, kTopToastIn).SetEase(engine::Ease::OutBack);
    tween.SetUnscaled();
    if (isAutoHide) {
        // The wait starts once the toast has fully grown, so it begins to shrink 0.3 + 6.5 = 6.8 s
        // after the call and is gone at about 7.1 s. Without isAutoHide no wait is set and the
        // toast stays until it is hidden by a call.
        tween.OnComplete([this] {
            CallAfter(
                kTopToastHide, kTopToastStay, [this] { HideServer_TopToast(kTopToastOut); }, engine::TimeKind::Real);
        });
    }
}

// Shrinks from the current scale, so a toast caught while growing does not jump. The completion
// holds a reference to the object, which must stay valid for `time` seconds.
void LudoNumberServerPopups::HideServer_TopToast(double time) {
    if (serverTopToast == nullptr)
        return;
    engine::SceneObject& toast = *serverTopToast;
    GetRuntime().GetTweens().KillTweensOf(toast);
    GetRuntime().GetTweens().Scale(toast, {0.0f, 0.0f, 1.0f}, time).SetUnscaled().OnComplete([&toast] {
        toast.SetActive(false);
    });
}

void LudoNumberServerPopups::ShowServer_CenterToast(const PopUpData& popupData, bool isAutoHide) {
    if (serverCenterToast == nullptr)
        return;
    Write(serverCenterToastText, popupData.message);
    // Needed here for its CancelCall, which removes the earlier toast's wait; the shrinking tween
    // it starts is killed again just below.
    HideServer_CenterToast();
    auto& tweens = GetRuntime().GetTweens();
    // The hide above only starts; the new toast takes over from nothing at once.
    tweens.KillTweensOf(*serverCenterToast);
    serverCenterToast->transform.localScale = {0.0f, 0.0f, 1.0f};
    serverCenterToast->SetActive(true);
    auto tween = tweens.Scale(*serverCenterToast, {1.0f, 1.0f, 1.0f}, kCenterToastIn).SetEase(engine::Ease::OutElastic);
    tween.SetUnscaled();
    if (isAutoHide) {
        // Counted from full size as for the top toast: 0.4 s in, 6.0 s standing and 0.2 s out,
        // about 6.6 s in all.
        tween.OnComplete([this] {
            CallAfter(
                kCenterToastHide, kCenterToastStay, [this] { HideServer_CenterToast(); }, engine::TimeKind::Real);
        });
    }
}

void LudoNumberServerPopups::HideServer_CenterToast() {
    if (serverCenterToast == nullptr)
        return;
    // A hide by hand must also end the pending wait, or that wait would later hide whatever the
    // toast shows by then.
    CancelCall(kCenterToastHide);
    engine::SceneObject& toast = *serverCenterToast;
    GetRuntime().GetTweens().KillTweensOf(toast);
    GetRuntime().GetTweens().Scale(toast, {0.0f, 0.0f, 1.0f}, kCenterToastOut).SetUnscaled().OnComplete([&toast] {
        toast.SetActive(false);
    });
}

// Runs before the common popup and the alert appear, so that both start from the same HUD state.
void LudoNumberServerPopups::CloseHudPanels() {
    if (ludoNumberUiManager == nullptr)
        return;
    ludoNumberUiManager->LeaveNoBtn();
    ludoNumberUiManager->OnClickExitSetting();
    ludoNumberUiManager->InviteFrdPopupForcefullyClosed();
}

void LudoNumberServerPopups::LeaveThroughServerExit() {
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->HideOnServerExitPanel();
}

// Used when play is over for this client: by the alert, and by a common popup whose only button is
// OkBtn. Each manager is tested on its own, so one may be absent without stopping the other's
// part.
void LudoNumberServerPopups::StopHeartBeat() {
    if (gameManager != nullptr)
        gameManager->gameState = GameState::idel;
    if (heartBeat != nullptr) {
        heartBeat->ResetHeartBeat();
        heartBeat->ResetPingRepeating();
    }
}

// A colour other than green or red leaves the picture the button already had.
void LudoNumberServerPopups::SetButtonSprite(engine::ui::Button& button, std::string_view buttonSpriteColor) {
    engine::ui::Image* image = button.TargetImage();
    if (image == nullptr)
        return;
    if (buttonSpriteColor == kGreen)
        image->SetPicture(greenBtn);
    else if (buttonSpriteColor == kRed)
        image->SetPicture(RedBtn);
}

void LudoNumberServerPopups::BuildButtons(const PopUpData& popupData, bool french) {
    // All buttons are reset whatever the count, because the same ones serve each popup: a listener
    // left over would run the previous popup's action as well.
    for (engine::ui::Button* button : serverCommonPopupButtons) {
        button->RemoveAllClickListeners();
        button->Object().SetActive(false);
    }
    const auto count = static_cast<std::size_t>(popupData.buttonCounts);
    for (std::size_t k = 0; k < count; ++k) {
        serverCommonPopupButtons[k]->Object().SetActive(true);
        // French labels fall back one by one: with two buttons and a single French text, the first
        // is French and the second takes button_text[1].
        const bool frenchLabel = french && k < popupData.frButton_text.size();
        Write(k < serverCommonPopupButtonsText.size() ? serverCommonPopupButtonsText[k] : nullptr,
              frenchLabel ? popupData.frButton_text[k] : popupData.button_text[k]);
    }
    // EntryOr takes and returns std::string references, so the default colours are kept as string
    // objects rather than character constants.
    static const std::string red = kRed;
    static const std::string green = kGreen;
    if (count == 2) {
        engine::ui::Button& left = *serverCommonPopupButtons[0];
        // The left button has to be placed again because a one-button popup moves this same button
        // to the middle. The right one is not moved here and keeps its own position.
        left.Object().transform.SetAnchoredPosition({kLeftButtonX, kButtonRowY});
        SetButtonSprite(left, EntryOr(popupData.button_color, 0, red));
        // The method name is copied into the listener, as popupData may be gone by the time of the
        // click.
        left.AddClickListener([this, method = popupData.button_methods[0]] { PopupButtonClick(method); });
        engine::ui::Button& right = *serverCommonPopupButtons[1];
        SetButtonSprite(right, EntryOr(popupData.button_color, 1, green));
        right.AddClickListener([this, method = popupData.button_methods[1]] { PopupButtonClick(method); });
    } else if (count == 1) {
        engine::ui::Button& only = *serverCommonPopupButtons[0];
        only.Object().transform.SetAnchoredPosition({0.0f, kButtonRowY});
        SetButtonSprite(only, EntryOr(popupData.button_color, 0, red));
        const std::string& method = popupData.button_methods[0];
        // A lone button is matched against two fixed names instead of the action table. For OkBtn
        // the heartbeat stops while the popup is being built, not on the click, which only leaves.
        if (method == kOkMethod) {
            // The table is gone for this player: nothing more to supervise.
            StopHeartBeat();
            only.AddClickListener([this] { LeaveThroughServerExit(); });
        } else if (method == kCloseMethod) {
            only.AddClickListener([this] { CloseGenericPopup(); });
        }
    }
}

void LudoNumberServerPopups::ShowServer_CommonPopup(const PopUpData& popupData) {
    CloseHudPanels();
    // A redirect has closed the HUD panels by now, but it fills no texts, builds no buttons and
    // shows no popup.
    if (popupData.isRedirectToPlatform) {
        // The same account has signed in elsewhere: this session is over.
        LeaveThroughServerExit();
        return;
    }
    const TextLanguage language = SelectedLanguage();
    const bool french = language == TextLanguage::French;
    const bool english = language == TextLanguage::English;
    // A language other than French or English clears both texts, so nothing of an earlier popup's
    // wording remains.
    Write(serverCommonPopupTitle, french ? popupData.frTitle : english ? popupData.title : std::string());
    Write(serverCommonPopupMessage, french ? popupData.frMessage : english ? popupData.message : std::string());
    BuildButtons(popupData, french);
    Show(serverCommonPopup, true);
    if (serverCommonPopupContent != nullptr)
        PopIn(*serverCommonPopupContent, kCommonPopupIn, engine::Ease::OutBack);
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->StopReconntionAnimation();
}

// Killing first keeps two tweens from driving the same scale when a popup arrives while an earlier
// one is still growing. Unlike the toasts' tweens, this one is not set to unscaled time.
void LudoNumberServerPopups::PopIn(engine::SceneObject& box, double duration, engine::Ease ease) {
    auto& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(box);
    box.transform.localScale = {0.0f, 0.0f, 1.0f};
    tweens.Scale(box, {1.0f, 1.0f, 1.0f}, duration).SetEase(ease);
}

// Built afresh for each lookup from the current ludoNumberGsNew, so the table does not outlive a
// change of game. Without a game, CloseGenericPopup is the only name known.
std::map<std::string, std::function<void()>, std::less<>> LudoNumberServerPopups::ButtonActions() {
    LudoNumberGsNew* game = ludoNumberGsNew;
    std::map<std::string, std::function<void()>, std::less<>> actions{
        {"CloseGenericPopup", [this] { CloseGenericPopup(); }},
    };
    if (game == nullptr)
        return actions;
    actions.emplace("Battle", [game] { game->Battle(); });
    actions.emplace("ShowTokenHomeAnim", [game] { game->ShowTokenHomeAnim(); });
    actions.emplace("ScoreCheck", [game] { game->ScoreCheck(); });
    actions.emplace("CancleMainTimer", [game] { game->CancleMainTimer(); });
    actions.emplace("Alert", [game] { game->Alert(); });
    return actions;
}

void LudoNumberServerPopups::PopupButtonClick(const std::string& method) {
    // Name and `this` are captured, and the table is looked up only when the delayed call runs,
    // after the click has returned; the action thus meets the game as it is then.
    CallAfter(kButtonAction, 0.0, [this, method] {
        auto actions = ButtonActions();
        if (const auto found = actions.find(method); found != actions.end())
            found->second();
        else
            engine::Log::Info(kLogName, "A popup button names no action of the game: " + method);
    });
}

void LudoNumberServerPopups::CloseGenericPopup() { Show(serverCommonPopup, false); }

// Stops the main timer first, then clears the panels, shows the message, puts the seats at rest
// and stops the heartbeat. Each step tests its own pointers, so a partly wired scene still gets
// the others.
void LudoNumberServerPopups::Alert(const AlertMessage& alertMessage) {
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->CancleMainTimer();
    if (ludoNumberUiManager != nullptr)
        Show(ludoNumberUiManager->startPanel, false);
    CloseHudPanels();

    Show(alertPanel, true);
    if (alertPanel != nullptr) {
        // The image is enabled as well as the object, since an active object with a disabled image
        // would not draw it.
        if (auto* image = alertPanel->GetComponent<engine::ui::Image>())
            image->SetEnabled(true);
    }
    switch (SelectedLanguage()) {
        case TextLanguage::French:
            alert = alertMessage.data.frMessage;
            break;
        case TextLanguage::English:
            alert = alertMessage.data.message;
            break;
        // `alert` keeps what it held, so the text written below is the last one stored, or empty
        // if there was none.
        case TextLanguage::Other:
            break;
    }
    Write(alertText, alert);
    if (alertContent != nullptr)
        PopIn(*alertContent, kAlertIn, engine::Ease::OutBack);

    if (ludoNumberGsNew != nullptr) {
        // Each seat loses its turn marks, timer and dice, and only quorinLogo is switched on. A
        // null seat or widget is skipped.
        for (LudoNumberPlayerControl* seat : ludoNumberGsNew->ludoNumberPlayerControl) {
            if (seat == nullptr)
                continue;
            LudoNumbersUserData& widgets = seat->ludoNumbersUserData;
            Show(widgets.animatorOnTurn, false);
            if (widgets.timeImage != nullptr)
                widgets.timeImage->Object().SetActive(false);
            Show(widgets.quorinLogo, true);
            Show(widgets.diceNumber, false);
            Show(widgets.dice, false);
            Show(widgets.turnTimeShowArrow, false);
            Show(widgets.arrowAnimationOnTurnTime, false);
            Show(widgets.turnProfileBlink, false);
            Show(widgets.infoBtn, false);
        }
    }
    if (ludoNumberUiManager != nullptr)
        ludoNumberUiManager->StopReconntionAnimation();
    StopHeartBeat();
}

}  // namespace LudoClassic
