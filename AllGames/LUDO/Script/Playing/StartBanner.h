#pragma once
// The "Let's go!" banner that greets the first turn. The pre-game count-down's
// end grows it in and the turn start sends it away, but the server is free to
// start the first turn at the very moment the count reaches 0, before the
// banner has even begun to grow. Whatever the order of the two, the banner is
// seen whole: it grows to full size, stays there for a moment, then shrinks
// away; a leave asked for earlier waits for that moment.
//
// Main thread only: the HUD's count-down, the turn start and the banner's own
// tweens and delayed call.

#include "engine/Component.h"
#include "engine/TweenHandle.h"

namespace LudoClassic {

class StartBanner : public engine::Component {
public:
    static constexpr double kGrowSeconds = 1.0;
    static constexpr double kShrinkSeconds = 1.0;
    // The least time at full size: long enough to read two words.
    static constexpr double kHoldSeconds = 0.6;
    static constexpr const char* kGrowCall = "StartBannerGrow";
    static constexpr const char* kHoldCall = "StartBannerHold";

    enum class Stage {
        Hidden,   // scale 0, nothing running
        Growing,  // due (waiting for its delay) or growing in
        Shown,    // at full size
        Leaving,  // shrinking away
    };

    // Grows in after `delay` seconds, from wherever it is; a banner already
    // growing or shown stays as it is, one that is due waits `delay` from now.
    void Play(double delay = 0.0);
    // Shrinks away once it has been seen whole; at once when it already has.
    // A hidden or leaving banner stays as it is.
    void Leave();
    // Gone at once, nothing pending (a new count-down starts).
    void HideAtOnce();

    Stage GetStage() const { return stage_; }
    // Waiting for its delay before it grows.
    bool IsDue() const;
    bool IsLeaveAsked() const { return leaveAsked_; }

private:
    void Grow();
    void OnFull();
    void Shrink();
    // Kills what runs and forgets the stage.
    void Stop();
    void Forget();

    Stage stage_ = Stage::Hidden;
    // Set when the full-size moment has passed.
    bool held_ = false;
    bool leaveAsked_ = false;
    engine::TweenHandle tween_;
};

}  // namespace LudoClassic
