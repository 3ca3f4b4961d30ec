#pragma once
// What a turn start does to the seats' turn rings, dice and sounds, in one
// call for the controller's turn start: every ring full and stopped and the
// local player's warning silenced; the turn seat's ring started over the
// sign-up's turn length in green; in DICE and CLASSIC the turn seat's dice
// shown at rest (the others' logos instead), taking taps only when the turn
// is the local player's; the turn sound and the vibration on the local
// player's own turn. Highlights, tokens and labels stay the controller's.

namespace LudoClassic {

class LudoNumberGsNew;
struct UserTimeStart;

class LudoTurnWidgets {
public:
    // The face a dice shows at rest, between rolls.
    static constexpr int kRestingFace = 6;

    static void TurnStart(LudoNumberGsNew& controller, const UserTimeStart& userTurnStart);
};

}  // namespace LudoClassic
