// The HUD's panels and the buttons that open and close them: the popups
// (settings, leave, help) with their pop-in and pop-out, the sign-up popup of
// a run without host, the seat information panels and the emoji panel.

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/SpinnerAnimator.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberUiManager";
constexpr engine::Vec3 kShown{1.0f, 1.0f, 1.0f};
// Depth stays at 1 so that only width and height shrink.
constexpr engine::Vec3 kGone{0.0f, 0.0f, 1.0f};

// The part of a popup that grows and shrinks, or null if the panel has too few children; the popup
// then opens and closes without animation.
engine::SceneObject* Content(engine::SceneObject& panel) {
    return panel.ChildCount() > LudoNumberUiManager::kPopupContentChild
               ? &panel.Child(LudoNumberUiManager::kPopupContentChild)
               : nullptr;
}

// The shade is an Image on the panel itself, so it is not scaled with the content. A panel without
// one is left as it is.
void SetShade(engine::SceneObject& panel, bool enabled) {
    if (auto* shade = panel.GetComponent<engine::ui::Image>())
        shade->SetEnabled(enabled);
}

}  // namespace

// Shows the panel first and then grows its content. The shade has to be switched on each time
// because ClosePopup leaves it off.
void LudoNumberUiManager::OpenPopup(engine::SceneObject* panel) {
    if (panel == nullptr)
        return;
    engine::SceneObject* content = Content(*panel);
    SetShade(*panel, true);
    panel->SetActive(true);
    if (content == nullptr)
        return;
    auto& tweens = GetRuntime().GetTweens();
    // A panel closing as it is opened again stays open.
    tweens.KillTweensOf(*content);
    // The growth starts from zero even if a closing had shrunk the content only halfway.
    content->transform.localScale = kGone;
    tweens.Scale(*content, kShown, kPopupSeconds);
}

void LudoNumberUiManager::ClosePopup(engine::SceneObject* panel) {
    // A closed panel stays closed: it must not flash up to shrink away.
    if (panel == nullptr || !panel->ActiveSelf())
        return;
    engine::SceneObject* content = Content(*panel);
    // Runs at the end of the shrinking, or straight away if there is no content to shrink.
    // Deactivating the panel any earlier would hide the animation.
    const auto finish = [panel] {
        panel->SetActive(false);
        SetShade(*panel, false);
    };
    if (content == nullptr) {
        finish();
        return;
    }
    auto& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(*content);
    tweens.Scale(*content, kGone, kPopupSeconds).SetEase(engine::Ease::InQuad).OnComplete(finish);
}

// The animator is enabled even without a connection, but the sign-up popup is then left as it is,
// so the player can try again. Only when the socket is connected does the reconnection panel take
// the popup's place and the sign-up go out.
void LudoNumberUiManager::SendSignUp() {
    if (reconnationAnimator != nullptr)
        reconnationAnimator->SetEnabled(true);
    if (socketConnection == nullptr || socketConnection->socketState != SocketConnection::SocketState::Connect) {
        engine::Log::Info(kLogName, "SendSignUp || not connected yet");
        return;
    }
    if (SignUpPopup != nullptr)
        SignUpPopup->SetActive(false);
    if (reconnationPanel != nullptr)
        reconnationPanel->SetActive(true);
    if (gameManager != nullptr)
        gameManager->Signup();
}

void LudoNumberUiManager::OnClickSettingBtn() { OpenPopup(settingPanel); }

// Help is closed along with the settings; if it is not open, ClosePopup ignores the call.
void LudoNumberUiManager::OnClickExitSetting() {
    ClosePopup(settingPanel);
    HelpCloseBtn();
}

void LudoNumberUiManager::ExitNoBtn() { ClosePopup(settingPanel); }

// The leave question opens while the settings panel stays open, so LeaveNoBtn brings the player
// back to the settings.
void LudoNumberUiManager::ExitYesBtn() { OpenPopup(leavePanel); }

void LudoNumberUiManager::LeaveNoBtn() { ClosePopup(leavePanel); }

// Only passes the request on to the game manager; the leave popup is not closed here.
void LudoNumberUiManager::LeaveTable() {
    engine::Log::Info(kLogName, "LeaveTable || asked to leave");
    if (gameManager != nullptr)
        gameManager->LeaveTable();
}

void LudoNumberUiManager::QuitButton() {
    if (gameManager != nullptr)
        gameManager->OnClickExit();
}

void LudoNumberUiManager::Help() {
    // The rules always start at their top.
    if (helpPanelContant != nullptr)
        helpPanelContant->transform.SetAnchoredPosition({0.0f, 0.0f});
    OpenPopup(helpPanel);
}

void LudoNumberUiManager::HelpCloseBtn() { ClosePopup(helpPanel); }

// The seat information panels are opened and closed by scale alone, never by their active flag, so
// a width of 0 is what marks one as closed. Stopping the old tween lets a close overtake an
// opening still under way, and the other way round.
void LudoNumberUiManager::ScalePanel(engine::SceneObject* panel, float scale, double seconds) {
    if (panel == nullptr)
        return;
    auto& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(*panel);
    tweens.Scale(*panel, {scale, scale, 1.0f}, seconds);
}

// The green panel and the emoji panel exclude each other: this closes the emoji panel first, and
// EmojiOpen closes the green one. While the green panel is still shrinking its width is not yet 0,
// so a press then does not reopen it.
void LudoNumberUiManager::GreenInfoBtn() {
    EmojiClose();
    // Only from closed: a second press on an open panel changes nothing.
    if (greenInfoPanel != nullptr && greenInfoPanel->transform.localScale.x == 0.0f)
        ScalePanel(greenInfoPanel, 1.0f, kGreenInfoOpenSeconds);
}

// Unlike the green panel, these three open without a check and leave the emoji panel alone; a
// press during a closing turns it round.
void LudoNumberUiManager::YellowInfoBtn() { ScalePanel(yellowInfoPanel, 1.0f, kInfoSeconds); }

void LudoNumberUiManager::BlueInfoBtn() { ScalePanel(blueInfoPanel, 1.0f, kInfoSeconds); }

void LudoNumberUiManager::RedInfoBtn() { ScalePanel(redInfoPanel, 1.0f, kInfoSeconds); }

void LudoNumberUiManager::GreenCloseBtn() { ScalePanel(greenInfoPanel, 0.0f, kInfoSeconds); }

void LudoNumberUiManager::YellowCloseBtn() { ScalePanel(yellowInfoPanel, 0.0f, kInfoSeconds); }

void LudoNumberUiManager::BLueCloseBtn() { ScalePanel(blueInfoPanel, 0.0f, kInfoSeconds); }

void LudoNumberUiManager::RedCloseBtn() { ScalePanel(redInfoPanel, 0.0f, kInfoSeconds); }

// Any width other than 0 counts as open, so a green panel still growing is closed too. The handler
// is called only while its panel is closed, so a second press does not reach it.
void LudoNumberUiManager::EmojiOpen() {
    if (greenInfoPanel != nullptr && greenInfoPanel->transform.localScale.x != 0.0f)
        GreenCloseBtn();
    if (emojiHandler != nullptr && !emojiHandler->IsPanelOpen())
        emojiHandler->OnClickEmojiBtn();
}

void LudoNumberUiManager::EmojiClose() {
    if (emojiHandler != nullptr)
        emojiHandler->ClosePanel();
}

}  // namespace LudoClassic
