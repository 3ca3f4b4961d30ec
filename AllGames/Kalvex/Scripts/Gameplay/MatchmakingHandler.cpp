/*
 * Runs the waiting screen while an opponent is sought: it shuffles random profile pictures, then
 * stops for a result or shows that no player was found. ChangeProfile starts the shuffle as a
 * repeating call. StopProfilePicture and MatchNotFoundOn end it and set isStop, which blocks a
 * restart until ResetAllGame, run by the ResetAll action, clears it.
 */
#include "Gameplay/MatchmakingHandler.h"

#include <random>

#include "Gameplay/SoundMaster.h"
#include "Gameplay/UIManager.h"
#include "Utility/AllAction.h"
#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kShuffleCall = "ProfileChangeRandom";

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

}  // namespace

void MatchmakingHandler::OnWake() {
    instance = this;
    // A player waiting for an opponent is not touching the screen.
    engine::platform::DeviceServices::Current().SetKeepAwake(true);
    VsAnim();
}

void MatchmakingHandler::OnEnabled() {
    // The callback holds this object, so it is attached only while the handler is enabled and
    // detached in OnDisabled.
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void MatchmakingHandler::OnDisabled() { resetRegistration_.Detach(); }

void MatchmakingHandler::OnDestroyed() {
    // A newer handler may already have taken the place, and its pointer must survive the end of
    // this one.
    if (instance == this)
        instance = nullptr;
}

void MatchmakingHandler::VsAnim() {
    if (vs == nullptr)
        return;
    GetRuntime()
        .GetTweens()
        .Scale(*vs, {kPulseScale, kPulseScale, 1.0f}, kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopMode::Yoyo);
}

void MatchmakingHandler::ChangeProfile() {
    // Cancelling first keeps a second call from stacking another shuffle on the running one.
    CancelCall(kShuffleCall);
    // Waiting is quiet: what the last match played stops.
    SoundMaster::StopEffects();
    SoundMaster::StopMusic();
    if (cancleButton != nullptr)
        cancleButton->SetInteractable(true);
    // Comes after the sounds and the button, so those are handled even when the shuffle may not
    // start.
    if (isStop)
        return;
    CallRepeating(std::string(kShuffleCall), 0.0, kShuffleSeconds, [this] { ProfileChangeRandom(); });
}

void MatchmakingHandler::ProfileChangeRandom() {
    // Without this check, size() - 1 would wrap round to a huge upper bound.
    if (randomProfiles.empty())
        return;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, randomProfiles.size() - 1);
    std::size_t chosen = 0;
    // The last draw decides, so the same picture can come up twice in a row.
    for (std::size_t draw = 0; draw < randomProfiles.size(); ++draw)
        chosen = pick(random);
    ShowOpponentPicture(randomProfiles[chosen]);
}

void MatchmakingHandler::StopProfilePicture() {
    isStop = true;
    CancelCall(kShuffleCall);
}

void MatchmakingHandler::MatchNotFoundOn() {
    SetShown(pleaseTryAgainImg, true);
    SetShown(players_Not_Found, true);
    SetShown(findingObject, false);
    SetShown(finding_players, false);
    ShowOpponentPicture(opponentInfoIcon);
    isStop = true;
    CancelCall(kShuffleCall);
    if (uiManager != nullptr && !uiManager->playerDetails[1].playerNameText.empty() &&
        uiManager->playerDetails[1].playerNameText[0] != nullptr) {
        uiManager->playerDetails[1].playerNameText[0]->SetText("");
    }
}

void MatchmakingHandler::ResetAllGame() {
    // Only lifts the block; the shuffle starts again with the next ChangeProfile.
    isStop = false;
    if (cancleButton != nullptr)
        cancleButton->SetInteractable(true);
    if (pwfCancelButton != nullptr)
        pwfCancelButton->SetInteractable(true);
    ShowSearching();
    // Guards the index: a list too short for the resting picture leaves the current one showing.
    if (randomProfiles.size() > kRestingProfile)
        ShowOpponentPicture(randomProfiles[kRestingProfile]);
    CancelCall(kShuffleCall);
}

void MatchmakingHandler::ShowSearching() {
    SetShown(pleaseTryAgainImg, false);
    SetShown(players_Not_Found, false);
    SetShown(findingObject, true);
    SetShown(finding_players, true);
}

bool MatchmakingHandler::IsShuffling() const { return IsCallPending(kShuffleCall); }

void MatchmakingHandler::ShowOpponentPicture(const std::shared_ptr<engine::render::Picture>& picture) {
    // An empty picture is ignored, so the previous one stays.
    if (opponentProfileImage != nullptr && picture)
        opponentProfileImage->SetPicture(picture);
}

}  // namespace Kalvex
