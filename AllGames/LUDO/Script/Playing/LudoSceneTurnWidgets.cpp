// What the turns drive on every seat: the turn ring round the avatar, and the
// scene's sound player.

#include "AllGames/LUDO/Script/Managers/SoundManager.h"
#include "AllGames/LUDO/Script/Playing/LudoNumberGsNew.h"
#include "AllGames/LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "AllGames/LUDO/Script/Playing/LudoSceneBuilder.h"
#include "AllGames/LUDO/Script/Playing/UserTimer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

void AddTimer(LudoNumberGsNew& controller, std::size_t slot) {
    LudoNumbersUserData& seat = controller.ludoNumberPlayerControl[slot]->ludoNumbersUserData;
    if (seat.timeImage == nullptr)
        return;
    engine::SceneObject& holder = seat.timeImage->Object();
    auto& timer = holder.AddComponent<UserTimer>();
    timer.AllPlayerTimerImage = holder.FindChild("Ring");
    timer.socketNumberEvnetReceiver = controller.socketNumberEvnetReceiver;
    controller.userTimer[slot] = &timer;
}

}  // namespace

void LudoSceneBuilder::AddTurnWidgets(LudoSceneParts& parts) {
    SoundManager::AddTo(*parts.managers);
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot) {
        if (controller.ludoNumberPlayerControl[slot] != nullptr)
            AddTimer(controller, slot);
    }
}

}  // namespace LudoClassic
