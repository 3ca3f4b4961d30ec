/*
 * Redraws the seats at the start of a turn in one pass over the controller's panels. Each panel it
 * visits is first put back to its resting look, and a panel whose seat matches the turn message
 * then gets a running ring and a dice, so nothing about the previous turn has to be remembered.
 * Without sign-up data nothing is touched, because the local seat and the turn length are read
 * from there.
 */
#include "LUDO/Script/Playing/LudoTurnWidgets.h"

#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

bool NumberMode() {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    // With no configuration yet this is false, so the turn is drawn with dice.
    return config != nullptr && config->data.lobbyData.gameModeName == MGPSDK::kLudoNumberMode;
}

void ResetRing(UserTimer& timer, bool seated) {
    if (engine::ui::Image* ring = timer.RingImage())
        ring->SetFill(1.0f);
    timer.TurnDataReset();
    if (seated)
        timer.TimeCountStop();
}

}  // namespace

void LudoTurnWidgets::TurnStart(LudoNumberGsNew& controller, const UserTimeStart& userTurnStart) {
    const SocketNumberEvnetReceiver* receiver = controller.socketNumberEvnetReceiver;
    if (receiver == nullptr || !receiver->signUpResponce.data)
        return;
    const auto& signUp = *receiver->signUpResponce.data;
    const int turnSeat = userTurnStart.data.startTurnSeatIndex;
    const bool myTurn = turnSeat == signUp.thisPlayerSeatIndex;
    const bool diceMode = !NumberMode();
    SoundManager* sound = SoundManager::instance;
    if (diceMode && sound != nullptr)
        sound->TimeSoundStop(sound->timerAudio);

    // Timers are looked up by the panel's slot, so userTimer needs an entry for every slot of
    // ludoNumberPlayerControl.
    for (std::size_t slot = 0; slot < controller.ludoNumberPlayerControl.size(); ++slot) {
        LudoNumberPlayerControl* panel = controller.ludoNumberPlayerControl[slot];
        UserTimer* timer = controller.userTimer[slot];
        if (panel == nullptr)
            continue;
        LudoNumbersUserData& seat = panel->ludoNumbersUserData;
        const int seatIndex = panel->playerInfoData.playerSeatIndex;
        // A seat index of -1 marks a place without a player: its ring is refilled, but
        // TimeCountStop is not called for it.
        if (timer != nullptr)
            ResetRing(*timer, seatIndex != -1);
        // The turn seat passes through here as well; its dice is switched back on further down.
        if (diceMode && seat.dice != nullptr) {
            seat.dice->SetActive(false);
            if (seat.quorinLogo != nullptr)
                seat.quorinLogo->SetActive(true);
            if (seat.diceAnimation != nullptr)
                seat.diceAnimation->SetTappable(false);
        }
        if (seatIndex != turnSeat)
            continue;
        if (timer != nullptr) {
            timer->Object().SetActive(true);
            // This has to follow ResetRing, whose stop would otherwise end the count begun here.
            timer->Reapet(signUp.turnTimer, signUp.turnTimer, UserTimer::kGreen);
        }
        if (diceMode && seat.dice != nullptr) {
            seat.dice->SetActive(true);
            if (seat.quorinLogo != nullptr)
                seat.quorinLogo->SetActive(false);
            // Taps need both conditions: if seat 2 starts and the local player sits at 2, only a
            // panel marked isMyPlayer accepts them.
            if (seat.diceAnimation != nullptr)
                seat.diceAnimation->ShowRestingFace(kRestingFace, myTurn && panel->isMyPlayer);
        }
    }
    // Kept outside the loop so that it sounds once per turn, and in number mode too.
    if (myTurn && sound != nullptr) {
        sound->SoundPlay(sound->trunAudio);
        sound->Vibration();
    }
}

}  // namespace LudoClassic
