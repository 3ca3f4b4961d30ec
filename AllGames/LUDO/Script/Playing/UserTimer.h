#pragma once
// A seat's turn ring: a radial fill round the avatar that empties over the
// turn. The server owns the real turn clock and sends the next event when the
// turn ends; the ring is a local countdown started from the values the server
// sent (turn length, or extra-time length and what is left of it), advanced
// by a repeating call of 0.02 s. A slowed frame rate or time scale therefore
// stretches it; the server's clock stays the one that counts.
//
// When the ring falls to 30 % on the local player's own turn, a looping
// warning tick starts (SoundManager::TimeSound); it plays until the ring runs
// out or the turn code stops it. `isSound` stays set until a ring of this
// seat runs out, so a seat whose turn ended after its warning began plays no
// warning again until one of its rings runs out.
//
// Lives on the seat's ring holder (`timeImage`), which the turn code shows
// before it starts the ring; `AllPlayerTimerImage` is the ring itself. Main
// thread only; deactivating the holder stops the countdown.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/RoutineHandle.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Image;
}
}  // namespace engine

namespace LudoClassic {

class SocketNumberEvnetReceiver;

class UserTimer : public engine::Component {
public:
    // Seconds per countdown step.
    static constexpr double kTick = 0.02;
    // The share of the ring left when the warning starts.
    static constexpr double kWarningFill = 0.3;
    // How long the warning step takes before its routine ends.
    static constexpr double kWarningStartSeconds = 0.1;
    static constexpr float kRunOutTotalTime = 10.0f;
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

    bool IsPlayerTurn = false;
    float TotalTime = 0.0f;
    engine::SceneObject* AllPlayerTimerImage = nullptr;
    int PlayerIndex = 0;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    double turnTime = 0.0;
    double remainTime = 0.0;
    bool isSound = false;

    // Starts (or restarts) the countdown from `remainTime` of `turnTime`
    // seconds, the ring tinted `color` (green for a turn, red for extra time).
    void Reapet(double remainTime, double turnTime, engine::Color color);
    // Stops the countdown and hides the ring; callers set the fill back to full.
    void TurnDataReset();
    void TimeCount();
    void TimeCountStop();
    // One countdown step; the repeating call runs it every kTick seconds.
    void TurnTimeStart();

    // The ring's radial image, on `AllPlayerTimerImage`.
    engine::ui::Image* RingImage() const;
    bool IsCounting() const;

protected:
    void OnEnabled() override { PlayerIndex = 0; }
    void OnDisabled() override;

private:
    engine::Routine WarningStart();
    bool IsLocalPlayersTurn() const;
    void StopWarningSound();

    engine::RoutineHandle warning_;
};

}  // namespace LudoClassic
