/*
 * Switches parts of one board slot's panel on or off and destroys nothing. ClearForResult runs
 * StopTurnShow first, then hides the tokens that stand still; HideTokens is the later pass that
 * spares none. Each entry point finds its seat by slot and leaves quietly when there is none, so
 * callers can loop over slots unchecked.
 */
#include "LUDO/Script/Playing/LudoSeatReset.h"

#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Null stands for both a slot past the end and an empty entry, so callers need a single test.
LudoNumberPlayerControl* Seat(LudoNumberGsNew& controller, std::size_t slot) {
    return slot < controller.ludoNumberPlayerControl.size() ? controller.ludoNumberPlayerControl[slot] : nullptr;
}

// A token without a CoockieMovement counts as standing still and is hidden at once.
bool StillMoving(const engine::SceneObject& token) {
    const auto* movement = token.GetComponent<CoockieMovement>();
    return movement != nullptr && (movement->IsWalking() || movement->IsWalkingBack());
}

// Both sets of tokens: the CLASSIC ones stand on the board in that variant.
void HideTokensOf(const LudoNumbersUserData& user, bool keepMoving) {
    for (const auto* tokens : {&user.playerCoockie, &user.playerCoockieForClassicMode}) {
        for (engine::SceneObject* token : *tokens) {
            // With `keepMoving` false the movement is not even asked, so a walking token goes too.
            if (token != nullptr && !(keepMoving && StillMoving(*token)))
                token->SetActive(false);
        }
    }
}

}  // namespace

void LudoSeatReset::StopTurnShow(LudoNumberGsNew& controller, std::size_t slot) {
    LudoNumberPlayerControl* seat = Seat(controller, slot);
    if (seat == nullptr)
        return;
    LudoNumbersUserData& user = seat->ludoNumbersUserData;
    // The timers are a list of their own, hence the separate bounds check; a missing timer doesn't
    // keep the rest of the panel from being reset.
    if (slot < controller.userTimer.size() && controller.userTimer[slot] != nullptr)
        controller.userTimer[slot]->TurnDataReset();
    if (user.timeImage != nullptr)
        user.timeImage->Object().SetActive(false);
    // The variant's turn indicator: the number (NUMBER) or the dice; the other never shows.
    Show(user.diceNumber, false);
    Show(user.dice, false);
    Show(user.turnTimeShowArrow, false);
    Show(user.arrowAnimationOnTurnTime, false);
    Show(user.turnProfileBlink, false);
    Show(user.animatorOnTurn, false);
    Show(user.quorinLogo, true);
}

void LudoSeatReset::ClearForResult(LudoNumberGsNew& controller, std::size_t slot) {
    // StopTurnShow doesn't report whether the slot had a seat, so the lookup is repeated below
    // before the seat is used.
    StopTurnShow(controller, slot);
    LudoNumberPlayerControl* seat = Seat(controller, slot);
    if (seat == nullptr)
        return;
    LudoNumbersUserData& user = seat->ludoNumbersUserData;
    for (engine::ui::Image* ring : user.ring) {
        if (ring != nullptr)
            ring->Object().SetActive(false);
    }
    // Hiding a token stops its routines: a walk still going would stop short of its box.
    HideTokensOf(user, true);
    if (user.diceNumberText != nullptr)
        user.diceNumberText->Object().SetActive(false);
}

void LudoSeatReset::HideTokens(LudoNumberGsNew& controller, std::size_t slot) {
    if (LudoNumberPlayerControl* seat = Seat(controller, slot))
        HideTokensOf(seat->ludoNumbersUserData, false);
}

}  // namespace LudoClassic
