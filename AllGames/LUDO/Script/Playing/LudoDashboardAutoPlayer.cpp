/*
 * Taps its way through the dashboard by polling it once a frame. NextControl names the control to
 * touch now, and OnUpdate times the taps on it: a control that has just become the next one starts
 * a fresh wait, and a tap has worked when NextControl moves on. ModeChosen decides when play takes
 * over from the mode's button.
 */
#include "LUDO/Script/Playing/LudoDashboardAutoPlayer.h"

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoDashboardAutoPlayer";

}  // namespace

bool LudoDashboardAutoPlayer::ModeChosen() const {
    const engine::ui::Image* button = dashBoardManager->ButtonOf(gameModeName);
    // A name that is no variant has no button: play keeps it as configured.
    if (button == nullptr)
        return true;
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    // Needs the tap, the button's chosen picture and, when there is a config, the same mode name
    // in it, so that play is not pressed before the choice has reached the config.
    return modeTapped_ && button->GetPicture() == dashBoardManager->yesButtonSprite &&
           (config == nullptr || config->data.lobbyData.gameModeName == gameModeName);
}

engine::SceneObject* LudoDashboardAutoPlayer::NextControl() const {
    if (dashBoardManager == nullptr || dashBoardManager->dashBordPanal == nullptr ||
        !dashBoardManager->dashBordPanal->ActiveInHierarchy())
        return nullptr;
    if (!ModeChosen())
        return &dashBoardManager->ButtonOf(gameModeName)->Object();
    return playButton;
}

void LudoDashboardAutoPlayer::OnUpdate() {
    const double now = GetRuntime().GetTime().Now();
    engine::SceneObject* control = NextControl();
    if (control == nullptr) {
        seen_ = nullptr;
        return;
    }
    if (control != seen_) {
        seen_ = control;
        seenAt_ = now;
        tappedAt_.reset();
        return;
    }
    if (now - seenAt_ < kThinkSeconds || (tappedAt_ && now - *tappedAt_ < kRetrySeconds))
        return;
    // Set before the reach test, so a covered control also waits 2 seconds for its next try and
    // the warning is not logged every frame.
    tappedAt_ = now;
    const auto point = LudoAutoPlayer::VisiblePoint(*control);
    if (!point) {
        engine::Log::Warning(kLogName, "Cannot reach " + control->Name() + ": something covers it");
        return;
    }
    engine::Log::Info(kLogName, "Taps " + control->Name());
    engine::Input& input = GetRuntime().GetInput();
    input.FingerDown(kFingerId, *point);
    input.FingerUp(kFingerId, *point);
    if (control != playButton)
        modeTapped_ = true;
}

}  // namespace LudoClassic
