/*
 * Runs the banner as a small state machine, Hidden, Growing, Shown, Leaving and back to Hidden,
 * moved on by tween completions and two named delayed calls. Played without delay, it is full at
 * 1.0 s, may leave from 1.6 s and is gone 1.0 s after it starts to shrink.
 */
#include "LUDO/Script/Playing/StartBanner.h"

#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"

namespace LudoClassic {

namespace {
constexpr engine::Vec3 kFull{1.0f, 1.0f, 1.0f};
constexpr engine::Vec3 kGone{0.0f, 0.0f, 1.0f};
}  // namespace

void StartBanner::Play(double delay) {
    // A banner on its way stays on it; one still waiting to grow may be
    // brought forward (or put back).
    if ((stage_ == Stage::Growing && !IsDue()) || stage_ == Stage::Shown)
        return;
    // Read before Stop, which clears it. A leave asked while the banner was only due survives the
    // new delay; one from a banner already leaving is dropped.
    const bool leaveAsked = IsDue() && leaveAsked_;
    Stop();
    leaveAsked_ = leaveAsked;
    stage_ = Stage::Growing;
    Object().SetActive(true);
    if (delay > 0.0)
        CallAfter(kGrowCall, delay, [this] { Grow(); });
    else
        Grow();
}

bool StartBanner::IsDue() const { return stage_ == Stage::Growing && IsCallPending(kGrowCall); }

void StartBanner::Grow() {
    tween_ =
        GetRuntime().GetTweens().Scale(Object(), kFull, kGrowSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
            OnFull();
        });
}

void StartBanner::Leave() {
    if (stage_ == Stage::Hidden || stage_ == Stage::Leaving)
        return;
    leaveAsked_ = true;
    // Before the hold has passed only the request is kept, and the hold call in OnFull acts on it.
    if (stage_ == Stage::Shown && held_)
        Shrink();
}

void StartBanner::HideAtOnce() {
    // Stopping first keeps a running tween from writing over the scale set next.
    Stop();
    Object().transform.localScale = kGone;
}

void StartBanner::OnFull() {
    stage_ = Stage::Shown;
    CallAfter(kHoldCall, kHoldSeconds, [this] {
        held_ = true;
        if (leaveAsked_)
            Shrink();
    });
}

void StartBanner::Shrink() {
    stage_ = Stage::Leaving;
    tween_ = GetRuntime().GetTweens().Scale(Object(), kGone, kShrinkSeconds).OnComplete([this] { Forget(); });
}

// Both the tween and the delayed calls must end here, or a late one would move the stage of the
// next showing.
void StartBanner::Stop() {
    tween_.Kill();
    CancelCall(kGrowCall);
    CancelCall(kHoldCall);
    Forget();
}

void StartBanner::Forget() {
    stage_ = Stage::Hidden;
    held_ = false;
    leaveAsked_ = false;
}

}  // namespace LudoClassic
