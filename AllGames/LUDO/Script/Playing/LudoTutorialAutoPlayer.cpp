/*
 * Works as a small polling loop: each frame NextControl picks one control from the tutorial's
 * current state, and OnUpdate times how long that same control has been on offer before touching
 * it. The tutorial's own flags show whether a tap worked, so no progress is kept here beyond the
 * control last seen and the time of the last try.
 */
#include "LUDO/Script/Playing/LudoTutorialAutoPlayer.h"

#include "LUDO/Script/Managers/FTUEManager.h"
#include "LUDO/Script/Playing/DiceAnimationForFTUEPanel.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoTutorialAutoPlayer";

bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

// A token without a "Ring" child counts as ringed, so a missing ring does not hold the tutorial
// up.
bool Ringed(const engine::SceneObject* token) {
    const engine::SceneObject* ring = token != nullptr ? token->FindChild("Ring") : nullptr;
    return ring == nullptr || ring->ActiveInHierarchy();
}

}  // namespace

engine::SceneObject* LudoTutorialAutoPlayer::NextControl() const {
    const FTUEManager* ftue = ftueManager;
    // This check also guarantees OnUpdate a non-null ftueManager whenever a control is returned.
    if (ftue == nullptr || !ftue->IsEnabled() || ftue->HasEnded() || !Shown(ftue->FTUE_Panel))
        return nullptr;
    if (Shown(ftue->Step7LetsPlayBtn))
        return ftue->Step7LetsPlayBtn;
    // The entries of `dice` must not be null. A dice that has rolled or takes no touches is passed
    // over, which lets the token steps below have their turn.
    for (const DiceAnimationForFTUEPanel* roller : dice) {
        const engine::ui::Image* image = roller->DiceImage();
        if (Shown(roller->dice) && !roller->HasRolled() && image != nullptr && image->AcceptsTouches())
            return roller->dice;
    }
    if (Shown(ftue->TokenForStep2) && !ftue->step2TokenMoved)
        return ftue->TokenForStep2;
    if (Shown(ftue->Step_5_Token) && !ftue->step5TokenMoved && Ringed(ftue->Step_5_Token))
        return ftue->Step_5_Token;
    if (Shown(ftue->Step_6_Token) && !ftue->step6TokenMoved && ftue->Step_6_Token_Btn != nullptr &&
        ftue->Step_6_Token_Btn->Interactable())
        return ftue->Step_6_Token;
    if (ftue->NextButton != nullptr && Shown(&ftue->NextButton->Object()) && ftue->NextButton->Interactable())
        return &ftue->NextButton->Object();
    return nullptr;
}

void LudoTutorialAutoPlayer::OnUpdate() {
    const double now = GetRuntime().GetTime().Now();
    engine::SceneObject* control = NextControl();
    if (control == nullptr) {
        // Forgetting the control makes it wait the full think time again when it comes back.
        seen_ = nullptr;
        return;
    }
    // seen_ is only compared, never dereferenced. A new control clears tappedAt_, so the retry
    // delay of the previous one does not hold it back.
    if (control != seen_) {
        seen_ = control;
        seenAt_ = now;
        tappedAt_.reset();
        return;
    }
    // A control first seen at 10.0 s is tapped from 10.8 s on, and if it is still on offer, again
    // 2 s after that tap.
    if (now - seenAt_ < kThinkSeconds || (tappedAt_ && now - *tappedAt_ < kRetrySeconds))
        return;
    const auto point = LudoAutoPlayer::VisiblePoint(*control);
    if (!point) {
        engine::Log::Warning(kLogName, "Cannot reach " + control->Name() + ": something covers it");
        // A covered control counts as tried, which limits the warning to one per retry interval
        // instead of one per frame.
        tappedAt_ = now;
        return;
    }
    engine::Log::Info(kLogName, "Taps " + control->Name() + " on step " + std::to_string(ftueManager->TutorialIndex));
    engine::Input& input = GetRuntime().GetInput();
    input.FingerDown(kFingerId, *point);
    input.FingerUp(kFingerId, *point);
    tappedAt_ = now;
}

}  // namespace LudoClassic
